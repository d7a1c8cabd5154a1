// The browser page measured in headless Chromium, by hand:
//   node bench/page_bench.js [build-web/korvan.html] [build/web-test/node_modules]
// (make web builds the page; make test installs the driver.) Prints the time
// from opening the page to the start-up panel, the time a typed key takes to
// reach the page's cells, the page's processor time while KORVAN waits in the
// frequency field and in a box, and the time from 101.101 Enter to the
// guide's "Done".
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const pagePath = path.resolve(process.argv[2] || 'build-web/korvan.html');
const modules = path.resolve(process.argv[3] || 'build/web-test/node_modules');
const { chromium } = require(path.join(modules, 'playwright-core'));

const kIdleMs = 5000;
const kKeys = 400;

function panelShows(page) {
  return page.waitForFunction(() => window.korvan && window.korvan.runs() >= 1 &&
                                    window.korvan.screen().rows[17].includes('MHz'),
                              null, { polling: 5, timeout: 60000 });
}

async function busyShare(page, cdp) {
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const start = Date.now();
  await new Promise((resolve) => setTimeout(resolve, kIdleMs));
  return ((await taskSeconds()) - before) / ((Date.now() - start) / 1000);
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvan-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 1280, height: 800 },
  });
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const opened = Date.now();
    await page.goto(pathToFileURL(pagePath).href);
    await panelShows(page);
    console.log(`page ${fs.statSync(pagePath).size} bytes; opened to start-up panel: ` +
                `${Date.now() - opened} ms (the logo stands 2 s)`);

    // Keys are answered within the key event itself: the program runs until
    // it waits again, and hands the page its cells.
    const keyMs = await page.evaluate((count) => {
      const canvas = document.getElementById('screen');
      const times = [];
      for (let i = 0; i < count; i++) {
        const key = i % 2 ? { code: 'Backspace', key: 'Backspace' } : { code: 'Digit1', key: '1' };
        const start = performance.now();
        canvas.dispatchEvent(new KeyboardEvent('keydown', Object.assign({ bubbles: true }, key)));
        times.push(performance.now() - start);
      }
      return times.sort((a, b) => a - b);
    }, kKeys);
    console.log(`key to cells: median ${keyMs[kKeys / 2].toFixed(2)} ms, ` +
                `95th percentile ${keyMs[Math.floor(kKeys * 0.95)].toFixed(2)} ms`);

    console.log(`busy in the field: ${(100 * await busyShare(page, cdp)).toFixed(1)} % of one core`);
    await page.keyboard.press('F1');
    await page.waitForFunction(() => window.korvan.screen().rows.some((row) => row.includes('ESC')));
    console.log(`busy in the help box: ${(100 * await busyShare(page, cdp)).toFixed(1)} % of one core`);
    await page.keyboard.press('Escape');

    await page.keyboard.type('101.101');
    const entered = Date.now();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.korvan.screen().rows.some((row) => row.includes('Done')),
                               null, { polling: 5, timeout: 60000 });
    console.log(`101.101 Enter to the guide's Done: ${Date.now() - entered} ms ` +
                '(the tune holds the writing back for 2467 ms, until its last note starts)');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
