// KORVAN in the system's Chromium: build-web/korvan.html driven through the
// steps of scenario.txt. At each "screen" step the test waits until the page
// shows what the native build shows for the same keys (korvan_web_reference)
// — every character, every attribute byte and the cursor — and has made the
// same sounds, to the sample; each import and export of a CHIRP CSV list
// reports what the native build's "/IMPORT" and "/EXPORT" print, and the
// export is downloaded as the native build writes it; at the end the page
// offers the native build's files for download, byte for byte. Nothing sleeps: every wait is for what
// is expected, within generous bounds for busy machines.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const { launchChromium } = require('./chromium.js');

const kPage = process.env.KORVAN_PAGE;
const kScenario = process.env.KORVAN_SCENARIO;
const kOutput = process.env.KORVAN_WEB_OUTPUT;
const kWaitMs = 60000;

function readScenario() {
  return fs.readFileSync(kScenario, 'utf8').split('\n')
    .filter((line) => line.length > 0 && !line.startsWith('#'))
    .map((line) => {
      const blank = line.indexOf(' ');
      return blank < 0 ? { verb: line, rest: '' }
                       : { verb: line.slice(0, blank), rest: line.slice(blank + 1) };
    });
}

// The native build's screens and files for the scenario.
function readReference() {
  const files = path.join(kOutput, 'reference-files');
  fs.rmSync(files, { recursive: true, force: true });
  const json = execFileSync(process.env.KORVAN_REFERENCE, [kScenario, files],
                            { maxBuffer: 64 * 1024 * 1024 });
  const parsed = JSON.parse(json);
  return { screens: parsed.screens, reports: parsed.reports, files: files };
}

function describeDifference(expected, shown) {
  if (!shown) return 'the page shows no screen';
  const lines = [];
  for (let row = 0; row < expected.rows.length; row++) {
    const rowNumber = String(row + 1).padStart(2);
    if (expected.rows[row] !== shown.rows[row]) {
      lines.push(`row ${rowNumber} expected |${expected.rows[row]}|`);
      lines.push(`       shown    |${shown.rows[row]}|`);
    } else if (expected.attrs[row].join() !== shown.attrs[row].join()) {
      lines.push(`row ${rowNumber} attributes expected ${expected.attrs[row].join()}`);
      lines.push(`       shown               ${shown.attrs[row].join()}`);
    }
  }
  if (JSON.stringify(expected.cursor) !== JSON.stringify(shown.cursor)) {
    lines.push(`cursor expected ${JSON.stringify(expected.cursor)}, shown ${JSON.stringify(shown.cursor)}`);
  }
  return lines.join('\n');
}

class Session {
  constructor(page) {
    this.page = page;
    this.soundsSeen = 0;  // of this load of the page
    this.reportsSeen = 0;
  }

  async open() {
    await this.page.goto(pathToFileURL(kPage).href);
    await this.waitForRunNumber(1);
  }

  async waitForRunNumber(number) {
    await this.page.waitForFunction((n) => window.korvan && window.korvan.runs() >= n, number,
                                    { timeout: kWaitMs });
  }

  async waitForScreen(expected) {
    const wanted = { rows: expected.rows, attrs: expected.attrs, cursor: expected.cursor };
    try {
      await this.page.waitForFunction((json) => {
        const shown = window.korvan && window.korvan.screen();
        return Boolean(shown) && JSON.stringify(shown) === json;
      }, JSON.stringify(wanted), { timeout: kWaitMs, polling: 50 });
    } catch (error) {
      const shown = await this.page.evaluate(() => window.korvan && window.korvan.screen());
      assert.fail(`"${expected.name}" did not show:\n${describeDifference(wanted, shown)}`);
    }
  }

  // Each sound the native build made is a square wave of its length, to the
  // sample at the page's own sample rate.
  async waitForSounds(expectedMs, screenName) {
    const until = this.soundsSeen + expectedMs.length;
    await this.page.waitForFunction((n) => window.korvan.sounds().length >= n, until,
                                    { timeout: kWaitMs });
    const sounds = await this.page.evaluate(() => window.korvan.sounds());
    assert.strictEqual(sounds.length, until, `sounds by "${screenName}"`);
    expectedMs.forEach((ms, i) => {
      const sound = sounds[this.soundsSeen + i];
      const rate = Math.round(sound.samples / sound.seconds);
      assert.strictEqual(sound.samples, Math.round((ms * rate) / 1000),
                         `sound ${i + 1} by "${screenName}", ${ms} ms at ${rate} Hz`);
      if (i > 0) {  // queued behind the one before, never over it
        const before = sounds[this.soundsSeen + i - 1];
        assert.ok(sound.start >= before.start + before.seconds - 1e-9);
      }
    });
    this.soundsSeen = until;
  }

  async reload() {
    // What the program wrote is in the browser's storage before the page goes.
    await this.page.waitForFunction(() => window.korvan.pendingWrites() === 0, null,
                                    { timeout: kWaitMs });
    await this.page.reload();
    this.soundsSeen = 0;
    await this.waitForRunNumber(1);
  }

  async startAgain() {
    const runs = await this.page.evaluate(() => window.korvan.runs());
    await this.page.click('#again');
    await this.waitForRunNumber(runs + 1);
  }

  async loadSettings(file) {
    const runs = await this.page.evaluate(() => window.korvan.runs());
    await this.page.setInputFiles('#load-file', path.join(path.dirname(kScenario), file));
    await this.waitForRunNumber(runs + 1);
  }

  // The main button on the middle of a cell of the screen, 1-based.
  async clickCell(row, col) {
    const box = await this.page.locator('#screen').boundingBox();
    await this.page.mouse.click(box.x + ((col - 0.5) * box.width) / 80,
                                box.y + ((row - 0.5) * box.height) / 25);
  }

  async importList(file) {
    const runs = await this.page.evaluate(() => window.korvan.runs());
    await this.page.setInputFiles('#import-file', path.join(path.dirname(kScenario), file));
    await this.waitForRunNumber(runs + 1);
  }

  // The report the page shows next is the native build's.
  async waitForReport(expected) {
    const number = ++this.reportsSeen;
    await this.page.waitForFunction((n) => window.korvan.report().number >= n, number,
                                    { timeout: kWaitMs });
    const shown = await this.page.evaluate(() => window.korvan.report());
    assert.strictEqual(shown.number, number);
    assert.strictEqual(shown.text, expected.text);
  }

  async download(name, selector = `#files a[download="${name}"]`) {
    const [download] = await Promise.all([
      this.page.waitForEvent('download', { timeout: kWaitMs }),
      this.page.click(selector),
    ]);
    assert.strictEqual(download.suggestedFilename(), name);
    const saved = path.join(kOutput, 'downloads', name);
    await download.saveAs(saved);
    return fs.readFileSync(saved);
  }
}

// The drawn sheet names the day it was written, in its title and under it:
// the page's clock is the machine's, the reference's the test backend's fixed day.
function withoutWritingDate(name, bytes) {
  if (name !== 'KORVSET.HTML') return bytes;
  return Buffer.from(bytes.toString('latin1').replace(/\d{4}-\d{2}-\d{2}/g, 'YYYY-MM-DD'),
                     'latin1');
}

test('KORVAN in the browser shows, sounds and writes what the native build does', async () => {
  const scenario = readScenario();
  const reference = readReference();
  const chromium = await launchChromium({ acceptDownloads: true });
  const context = chromium.context;
  try {
    const page = context.pages()[0] || await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const session = new Session(page);
    await session.open();
    let screen = 0;
    let report = 0;
    const exported = [];
    for (const step of scenario) {
      switch (step.verb) {
        case 'type': await page.keyboard.type(step.rest); break;
        case 'key': await page.keyboard.press(step.rest); break;
        case 'click': await session.clickCell(...step.rest.split(' ').map(Number)); break;
        case 'screen': {
          const expected = reference.screens[screen++];
          assert.strictEqual(expected.name, step.rest);
          await session.waitForScreen(expected);
          await session.waitForSounds(expected.soundsMs, expected.name);
          break;
        }
        case 'screenshot': await page.screenshot({ path: path.join(kOutput, step.rest) }); break;
        case 'reload': await session.reload(); break;
        case 'again': await session.startAgain(); break;
        case 'load': await session.loadSettings(step.rest); break;
        case 'import':
          await session.importList(step.rest);
          await session.waitForReport(reference.reports[report++]);
          break;
        case 'export': {
          const csv = await session.download('KORVAN.CSV', '#export');
          await session.waitForReport(reference.reports[report++]);
          exported.push(csv);
          break;
        }
        default: assert.fail(`no such step: ${step.verb}`);
      }
    }
    assert.strictEqual(screen, reference.screens.length);
    assert.strictEqual(report, reference.reports.length);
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
  } finally {
    await chromium.close();
  }
});
