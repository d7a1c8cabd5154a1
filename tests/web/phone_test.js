// KORVAN on a phone: the page in Chromium as a 390 x 844 touch screen
// without a keyboard, driven through phone_scenario.txt with taps, the touch
// keys and the system's keyboard typing into the page's text input; each
// screen is the native build's for the same keys, and every touch target is
// large enough for a finger.
'use strict';
const test = require('node:test');
const assert = require('node:assert');

const { withChromium, watchErrors, Session, readScenario, readReference } =
  require('./page_session.js');

const kScenario = process.env.KORVAN_PHONE_SCENARIO;
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                 hasTouch: true };
const kSmallestTarget = 44;  // CSS pixels each way

test('on a phone a frequency is entered, looked up, saved and tagged by touch', async () => {
  const reference = readReference(kScenario);
  await withChromium(kPhone, async (context) => {
    // The PC screen, as a user who chose it over the bench view.
    await context.addInitScript(() => localStorage.setItem('korvan-face', 'pc'));
    const page = context.pages()[0] || await context.newPage();
    const errors = watchErrors(page);
    const session = new Session(page, kScenario);
    await session.open();
    assert.strictEqual(await page.isVisible('#touch-keys'), true);

    const small = await page.evaluate((least) => {
      const targets = document.querySelectorAll('button, a, input:not([type="file"])');
      return Array.from(targets).filter((element) => element.getClientRects().length > 0)
        .map((element) => [element.id || element.dataset.key || element.textContent,
                           element.getBoundingClientRect()])
        .filter(([, box]) => box.width < least || box.height < least)
        .map(([name, box]) => `${name} ${box.width} x ${box.height}`);
    }, kSmallestTarget);
    assert.deepStrictEqual(small, []);

    // Portrait: the screen across the width, the keys under it.
    const screen = await page.locator('#screen').boundingBox();
    const keys = await page.locator('#touch-keys').boundingBox();
    assert.ok(screen.width >= 0.9 * 390, `the screen is ${screen.width} px wide`);
    assert.ok(keys.y >= screen.y + screen.height, 'the keys are under the screen');

    await session.run(readScenario(kScenario), reference);
    assert.deepStrictEqual(errors, []);
  });
});
