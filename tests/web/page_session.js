// Drives KORVAN's page in the system's Chromium for the browser tests: the
// browser with a profile of its own, the steps of a scenario file, and the
// native build's screens for the same steps (korvan_web_reference) that the
// page must show. Nothing sleeps: every wait is for what is expected, within
// generous bounds for busy machines.
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const { chromium } = require(path.join(process.env.KORVAN_DRIVER_MODULES, 'playwright-core'));

const kPage = process.env.KORVAN_PAGE;
const kSite = process.env.KORVAN_SITE;
const kOutput = process.env.KORVAN_WEB_OUTPUT;
const kChromium = '/usr/bin/chromium';
// No extensions: as root, Chromium would make their folder beside its program.
const kChromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-extensions',
                        '--disable-background-networking', '--disable-component-update',
                        '--disable-sync'];
const kWaitMs = 60000;

function readScenario(scenario) {
  return fs.readFileSync(scenario, 'utf8').split('\n')
    .filter((line) => line.length > 0 && !line.startsWith('#'))
    .map((line) => {
      const blank = line.indexOf(' ');
      return blank < 0 ? { verb: line, rest: '' }
                       : { verb: line.slice(0, blank), rest: line.slice(blank + 1) };
    });
}

// The native build's screens and files for the scenario.
function readReference(scenario) {
  const files = path.join(kOutput, `reference-files-${path.basename(scenario, '.txt')}`);
  fs.rmSync(files, { recursive: true, force: true });
  const json = execFileSync(process.env.KORVAN_REFERENCE, [scenario, files],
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

// The browser with a profile and a home of its own (it keeps crash reports
// and settings under the home, which is not the user's to fill), for
// `options` of launchPersistentContext (the viewport, a phone's touch...);
// run(context) and then the browser closes.
async function withChromium(options, run) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvan-chromium-'));
  const home = path.join(profile, 'home');
  const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'),
                XDG_CACHE_HOME: path.join(home, '.cache'),
                XDG_DATA_HOME: path.join(home, '.local', 'share') };
  const context = await chromium.launchPersistentContext(path.join(profile, 'profile'), {
    executablePath: kChromium, headless: true, args: kChromiumFlags, env, ...options,
  });
  try {
    return await run(context);
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The page's scripts must not fail, whatever the test does.
function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return errors;
}

class Session {
  // The files a scenario names are beside `scenario`.
  constructor(page, scenario) {
    this.page = page;
    this.folder = path.dirname(scenario);
    this.soundsSeen = 0;  // of this load of the page
    this.reportsSeen = 0;
  }

  async open(address = pathToFileURL(kPage).href) {
    await this.page.goto(address);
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
    // What the page holds is on the canvas too.
    await this.page.waitForFunction(() => window.korvan.undrawnCells() === 0, null,
                                    { timeout: kWaitMs })
      .catch(() => assert.fail(`"${expected.name}" is not drawn on the canvas`));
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
    await this.page.setInputFiles('#load-file', path.join(this.folder, file));
    await this.waitForRunNumber(runs + 1);
  }

  // The main button on the middle of a cell of the screen, 1-based.
  async clickCell(row, col) {
    const { x, y } = await this.cellCentre(row, col);
    await this.page.mouse.click(x, y);
  }

  // A finger on the middle of a cell.
  async tapCell(row, col) {
    const { x, y } = await this.cellCentre(row, col);
    await this.page.touchscreen.tap(x, y);
  }

  async cellCentre(row, col) {
    const box = await this.page.locator('#screen').boundingBox();
    return { x: box.x + ((col - 0.5) * box.width) / 80, y: box.y + ((row - 0.5) * box.height) / 25 };
  }

  // The system's keyboard types into the text input, which has the keys.
  async softType(text) {
    await this.page.waitForFunction(() => document.activeElement.id === 'type-in', null,
                                    { timeout: kWaitMs });
    await this.page.keyboard.insertText(text);
  }

  async waitForKeyboard(mode) {
    await this.page.waitForFunction((m) => document.getElementById('type-in').inputMode === m,
                                    mode, { timeout: kWaitMs });
  }

  async importList(file) {
    const runs = await this.page.evaluate(() => window.korvan.runs());
    await this.page.setInputFiles('#import-file', path.join(this.folder, file));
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

  // The steps of a scenario, each "screen" against the reference's; what
  // the "export" steps downloaded.
  async run(steps, reference) {
    const page = this.page;
    let screen = 0;
    let report = 0;
    const exported = [];
    for (const step of steps) {
      switch (step.verb) {
        case 'type': await page.keyboard.type(step.rest); break;
        case 'key': await page.keyboard.press(step.rest); break;
        case 'click': await this.clickCell(...step.rest.split(' ').map(Number)); break;
        case 'tap': await this.tapCell(...step.rest.split(' ').map(Number)); break;
        case 'soft': await this.softType(step.rest); break;
        case 'touch': await page.tap(`#touch-keys button[data-key="${step.rest}"]`); break;
        case 'keyboard': await this.waitForKeyboard(step.rest); break;
        case 'screen': {
          const expected = reference.screens[screen++];
          assert.strictEqual(expected.name, step.rest);
          await this.waitForScreen(expected);
          await this.waitForSounds(expected.soundsMs, expected.name);
          break;
        }
        case 'screenshot': await page.screenshot({ path: path.join(kOutput, step.rest) }); break;
        case 'reload': await this.reload(); break;
        case 'again': await this.startAgain(); break;
        case 'load': await this.loadSettings(step.rest); break;
        case 'import':
          await this.importList(step.rest);
          await this.waitForReport(reference.reports[report++]);
          break;
        case 'export': {
          exported.push(await this.download('KORVAN.CSV', '#export'));
          await this.waitForReport(reference.reports[report++]);
          break;
        }
        default: assert.fail(`no such step: ${step.verb}`);
      }
    }
    assert.strictEqual(screen, reference.screens.length);
    assert.strictEqual(report, reference.reports.length);
    return exported;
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

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.png': 'image/png',
                 '.webmanifest': 'application/manifest+json' };

// A static web server for the site's folder (build-web/site/), as any would
// serve it.
function serveSite() {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    const file = path.join(kSite, path.basename(name));
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = { withChromium, watchErrors, Session, readScenario, readReference, serveSite,
                   kWaitMs };
