// The installable site, build-web/site/, served on 127.0.0.1 by the test:
// after one visit the server is gone and the browser offline, and the page
// still opens, enters a frequency and keeps a saved channel across a
// reload (offline_scenario.txt, screen by screen against the native build).
'use strict';
const test = require('node:test');
const assert = require('node:assert');

const { withChromium, watchErrors, Session, readScenario, readReference, serveSite, kWaitMs } =
  require('./page_session.js');

const kScenario = process.env.KORVAN_OFFLINE_SCENARIO;

test('after one visit the site opens and works with the network gone', async () => {
  const reference = readReference(kScenario);
  const server = await serveSite();
  const address = `http://127.0.0.1:${server.address().port}/`;
  try {
    await withChromium({ viewport: { width: 1280, height: 800 } }, async (context) => {
      const page = context.pages()[0] || await context.newPage();
      const errors = watchErrors(page);
      const session = new Session(page, kScenario);
      await session.open(address);
      // The service worker has kept every file of the site.
      const kept = await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const names = await caches.keys();
        const store = await caches.open(names[0]);
        return (await store.keys()).map((request) => new URL(request.url).pathname).sort();
      });
      assert.deepStrictEqual(kept, ['/', '/icon-192.png', '/icon-512.png', '/index.html',
                                    '/manifest.webmanifest']);
      await new Promise((resolve) => server.close(resolve));
      await context.setOffline(true);
      await page.reload();
      await session.waitForRunNumber(1);
      await session.run(readScenario(kScenario), reference);
      await page.waitForFunction(() => window.korvan.files().includes('KORVAN.INI'), null,
                                 { timeout: kWaitMs });
      assert.deepStrictEqual(errors, []);
    });
  } finally {
    server.close();
  }
});
