// KORVAN in the system's Chromium: build-web/korvan.html driven through the
// steps of scenario.txt. At each "screen" step the test waits until the page
// shows what the native build shows for the same keys (korvan_web_reference)
// — every character, every attribute byte and the cursor — and has made the
// same sounds, to the sample; each import and export of a CHIRP CSV list
// reports what the native build's "/IMPORT" and "/EXPORT" print, and the
// export is downloaded as the native build writes it; at the end the page
// offers the native build's files for download, byte for byte. Then the keys:
// whatever the user did on the page, a typed digit reaches KORVAN's field.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const { withChromium, watchErrors, Session, readScenario, readReference, kWaitMs } =
  require('./page_session.js');

const kScenario = process.env.KORVAN_SCENARIO;
const kDesktop = { viewport: { width: 1280, height: 800 }, acceptDownloads: true };

// The drawn sheet names the day it was written, in its title and under it:
// the page's clock is the machine's, the reference's the test backend's fixed day.
function withoutWritingDate(name, bytes) {
  if (name !== 'KORVSET.HTML') return bytes;
  return Buffer.from(bytes.toString('latin1').replace(/\d{4}-\d{2}-\d{2}/g, 'YYYY-MM-DD'),
                     'latin1');
}

test('KORVAN in the browser shows, sounds and writes what the native build does', async () => {
  const reference = readReference(kScenario);
  await withChromium(kDesktop, async (context) => {
    const page = context.pages()[0] || await context.newPage();
    const errors = watchErrors(page);
    const session = new Session(page, kScenario);
    await session.open();
    const exported = await session.run(readScenario(kScenario), reference);
    // The scenario exports once, so the last KORVAN.CSV is that export's.
    assert.strictEqual(exported.length, 1);
    assert.ok(exported[0].equals(fs.readFileSync(path.join(reference.files, 'KORVAN.CSV'))),
              'KORVAN.CSV as exported');

    const names = fs.readdirSync(reference.files).sort();
    assert.deepStrictEqual(await page.evaluate(() => window.korvan.files()), names);
    for (const name of names) {
      const expected = fs.readFileSync(path.join(reference.files, name));
      const downloaded = await session.download(name);
      assert.ok(withoutWritingDate(name, downloaded).equals(withoutWritingDate(name, expected)),
                `${name} as downloaded`);
    }
    assert.deepStrictEqual(errors, []);
  });
});

// The frequency field's eight cells on row 18.
function fieldText(page) {
  return page.evaluate(() => window.korvan.screen().rows[17].substr(54, 8));
}

// A digit typed now reaches the field; Backspace takes it out again.
async function expectKeysReachKorvan(page, what) {
  await page.waitForFunction(() => window.korvan.hasKeys(), null, { timeout: kWaitMs })
    .catch(() => assert.fail(`KORVAN lost the keys after ${what}`));
  await page.keyboard.type('7');
  await page.waitForFunction(() => window.korvan.screen().rows[17].substr(54, 1) === '7', null,
                             { timeout: kWaitMs })
    .catch(async () => assert.fail(`after ${what} the field shows |${await fieldText(page)}|`));
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => window.korvan.screen().rows[17].substr(54, 1) === ' ', null,
                             { timeout: kWaitMs });
}

test('the keys go back to KORVAN after a chooser, a bar button or a click beside the screen',
     async () => {
  await withChromium(kDesktop, async (context) => {
    const page = context.pages()[0] || await context.newPage();
    const errors = watchErrors(page);
    const session = new Session(page, kScenario);
    await session.open();
    await page.waitForFunction(() => window.korvan.screen().rows[17].includes('MHz'), null,
                               { timeout: kWaitMs });
    await expectKeysReachKorvan(page, 'the start');

    // The page asked to keep its storage for good, and says so when refused.
    await page.waitForFunction(() => document.getElementById('storage-note').textContent !== '' ||
                                     navigator.storage.persisted(), null, { timeout: kWaitMs });
    const kept = await page.evaluate(() => navigator.storage.persisted());
    assert.strictEqual(await page.textContent('#storage-note') === '', kept);

    // Away from KORVAN the screen says so; a click on it gives the keys back.
    await page.focus('#export');
    assert.strictEqual(await page.evaluate(() => window.korvan.hasKeys()), false);
    assert.strictEqual(await page.isVisible('#focus-note'), true);
    assert.match(await page.getAttribute('#screen-box', 'class'), /no-keys/);
    await session.clickCell(1, 1);
    assert.strictEqual(await page.isVisible('#focus-note'), false);
    await expectKeysReachKorvan(page, 'a click on the screen');

    // The choosers, closed without a file.
    for (const button of ['#load', '#import']) {
      // The test takes the chooser, so no dialog opens; the browser tells
      // the page that one closed without a file by "cancel".
      await Promise.all([page.waitForEvent('filechooser'), page.click(button)]);
      await page.dispatchEvent(`${button}-file`, 'cancel');
      await expectKeysReachKorvan(page, `the chooser of ${button} closed without a file`);
    }

    // The export's report lies over the screen, which keeps its size, until
    // KORVAN is used again.
    const size = await page.locator('#screen').boundingBox();
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export')]);
    await download.path();
    await page.waitForSelector('#report', { state: 'visible' });
    assert.deepStrictEqual(await page.locator('#screen').boundingBox(), size);
    const [report] = await Promise.all([page.waitForEvent('download'), page.click('#report-save')]);
    assert.strictEqual(report.suggestedFilename(), 'KORVAN-REPORT.TXT');
    await expectKeysReachKorvan(page, 'Export CSV and "Save report"');
    assert.strictEqual(await page.isVisible('#report'), false);

    await page.click('#bar', { position: { x: 2, y: 2 } });
    await expectKeysReachKorvan(page, 'a click on the bar');
    await page.click('#touch-toggle');
    await page.click('#touch-toggle');
    await expectKeysReachKorvan(page, 'the touch keys shown and hidden');
    assert.deepStrictEqual(errors, []);
  });
});
