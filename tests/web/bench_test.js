// The bench view on phones (360 x 640 and 390 x 844 in portrait, 640 x 360
// in landscape, touch, mobile): every size read from the page, the answers
// against the native program's one-shot lines, pinches and swipes that
// change nothing, the reverse lookup by taps, step through, the save with
// its questions, the import with its question and its undo, the sheet shown
// and printed, the wake lock, the choices kept, and the site offline. Each
// state leaves a screenshot in build/web-test/bench-*.png.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const { withChromium, watchErrors, serveSite, kWaitMs } = require('./page_session.js');
const { reflowed } = require('../../web/page/bench_words.js');

const kPage = pathToFileURL(process.env.KORVAN_PAGE).href;
const kProgram = process.env.KORVAN_PROGRAM;
const kOutput = process.env.KORVAN_WEB_OUTPUT;
const kImportList = process.env.KORVAN_IMPORT_LIST;
const kPhone = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 2,
                                     isMobile: true, hasTouch: true });
const kPortrait = kPhone(360, 640);
const kFinger = 44;      // CSS px each way, the least a touch target may be
const kReadable = 20;    // CSS px, the least type at arm's length
const kStepType = 48;

// navigator.wakeLock and speech synthesis as recorders: what the page asked.
function replaceBrowserParts() {
  window.wakeLocks = [];
  window.spoken = [];
  const sentinel = () => {
    const held = { released: false, addEventListener() {},
                   release: async () => { held.released = true; window.wakeLocks.push('released'); } };
    return held;
  };
  Object.defineProperty(navigator, 'wakeLock', {
    configurable: true,
    value: { request: async (type) => { window.wakeLocks.push(type); return sentinel(); } },
  });
  Object.defineProperty(window, 'speechSynthesis', {
    configurable: true,
    value: { speak: (utterance) => window.spoken.push(utterance.text), cancel() {} },
  });
  window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; } };
}

// The native program's one-shot answer: its lines, without the echo of a
// refused entry.
function oneShot(args) {
  const run = spawnSync(kProgram, args, { encoding: 'utf8' });
  const lines = (run.stdout + run.stderr).split('\n').filter((line) => line !== '');
  return lines[0] === `${args[0]}:` ? lines.slice(1) : lines;
}

class Bench {
  constructor(page, name) {
    this.page = page;
    this.name = name;
  }

  async open(address = kPage) {
    await this.page.goto(address);
    await this.page.waitForFunction(() => window.korvan && window.korvan.runs() >= 1, null,
                                    { timeout: kWaitMs });
  }

  button(name) { return this.page.getByRole('button', { name, exact: true }); }
  words() { return this.page.locator('#bench-answer .bench-words'); }

  async shot(state) {
    await this.page.screenshot({ path: path.join(kOutput, `bench-${this.name}-${state}.png`) });
  }

  // What the Answer says once it says `lines`, a box's wrapped lines as its
  // paragraphs.
  async waitForAnswer(lines) {
    const expected = reflowed(lines).join('\n');
    await this.page.waitForFunction((text) =>
      document.querySelector('#bench-answer .bench-words').textContent === text, expected,
    { timeout: kWaitMs }).catch(async () => {
      assert.fail(`the answer is\n${await this.words().textContent()}\nnot\n${expected}`);
    });
  }

  async enter(typed) {
    const field = this.page.getByRole('textbox', { name: 'Frequency', exact: true });
    await field.tap();
    await field.fill(typed);
    await this.button('Show').tap();
  }

  async switches() {
    return this.page.evaluate(() => Array.from(document.querySelectorAll('#bench-switches button'),
                                               (button) => button.getAttribute('aria-label')));
  }

  // Waits for a dialog that says `text` and answers it with `button`.
  async answerDialog(text, button) {
    const dialog = this.page.locator('dialog[open]');
    await dialog.waitFor({ timeout: kWaitMs });
    assert.strictEqual((await dialog.locator('p').first().textContent()).trim(), text);
    await dialog.getByRole('button', { name: button, exact: true }).tap();
  }

  async channelList() {
    await this.button('Channels').tap();
    const list = this.page.getByRole('list', { name: 'Channels', exact: true });
    await list.waitFor({ timeout: kWaitMs });
    await this.page.waitForFunction(() =>
      document.querySelectorAll('#bench-channel-list li').length > 0, null, { timeout: kWaitMs });
    const items = await list.locator('li').allTextContents();
    await this.shot('channels');
    await this.button('Close').tap();
    return items.map((item) => item.replace(/\s+/g, ' ').trim());
  }
}

// Every size the bench view promises, read from the page as it is.
async function measure(page) {
  return page.evaluate(() => {
    const box = (element) => element.getBoundingClientRect();
    const px = (element) => parseFloat(getComputedStyle(element).fontSize);
    const switches = Array.from(document.querySelectorAll('#bench-switches button'));
    const onScreen = (element) => {
      const b = box(element);
      return b.top >= 0 && b.left >= 0 && b.bottom <= innerHeight && b.right <= innerWidth;
    };
    // What a finger at an element's centre meets: the element itself.
    const uncovered = (element) => {
      const b = box(element);
      const met = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
      return met !== null && (met === element || element.contains(met));
    };
    const controls = Array.from(document.querySelectorAll('#bench button, #bench input:not([type=file])'))
      .filter((element) => element.getClientRects().length > 0);
    return {
      scrolled: scrollY,
      wider: document.documentElement.scrollWidth > innerWidth,
      smallest: Math.min(...switches.map((s) => Math.min(box(s).width, box(s).height))),
      smallestType: Math.min(...switches.flatMap((s) =>
        Array.from(s.querySelectorAll('.bench-number, .bench-position'), px))),
      wordsCut: switches.filter((s) => s.scrollWidth > s.clientWidth).length,
      answerType: px(document.querySelector('#bench-answer .bench-words')),
      offScreen: [document.querySelector('#bench-frequency'), document.querySelector('#bench-answer'),
                  ...switches].filter((element) => !onScreen(element)).map((element) => element.id ||
                  element.getAttribute('aria-label')),
      covered: controls.filter((element) => onScreen(element) && !uncovered(element))
        .map((element) => element.id || element.getAttribute('aria-label')),
      overflowing: controls.filter((element) => box(element).right > innerWidth + 0.5)
        .map((element) => element.id || element.getAttribute('aria-label')),
      smallControls: controls.filter((element) => box(element).width < 44 || box(element).height < 44)
        .map((element) => element.id || element.getAttribute('aria-label')),
      switchBox: [box(switches[0]).width, box(switches[0]).height],
      // Words wider than their box run over the next one (the bar's file
      // links stand in one row).
      cut: [...controls, ...document.querySelectorAll('#files a')]
        .filter((element) => element.scrollWidth > element.clientWidth + 1)
        .map((element) => element.id || element.textContent),
    };
  });
}

// One finger or two as the touch screen reports them (CDP touch events).
async function touch(cdp, strokes) {
  const at = (step) => strokes.map((stroke, id) => ({ x: stroke[step][0], y: stroke[step][1], id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let step = 1; step < strokes[0].length; step++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(step) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function centreOf(page, name) {
  const b = await page.getByRole('button', { name, exact: true }).boundingBox();
  return [b.x + b.width / 2, b.y + b.height / 2];
}

async function onPhone(options, name, body) {
  await withChromium({ ...options, acceptDownloads: true }, async (context) => {
    await context.addInitScript(replaceBrowserParts);
    const page = context.pages()[0] || await context.newPage();
    const errors = watchErrors(page);
    const bench = new Bench(page, name);
    await bench.open();
    await body(bench, context);
    assert.deepStrictEqual(errors, []);
  });
}

const kEntries = [
  // [typed, the one-shot command line it answers as]
  ['146.52', ['146.52']],
  ['146,52', ['146.52']],
  ['146.523', ['146.523']],
  ['1000', ['1000']],
  ['25.5', ['25.5']],
];

for (const [name, options] of [['360x640', kPortrait], ['390x844', kPhone(390, 844)],
                               ['640x360', kPhone(640, 360)]]) {
  test(`on a ${name} phone the answer and every switch are large, on screen and uncovered`, async () => {
    await onPhone(options, name, async (bench) => {
      assert.strictEqual(await bench.page.evaluate(() => window.korvan.face()), 'bench');
      for (const [typed, args] of kEntries) {
        await bench.enter(typed);
        await bench.waitForAnswer(oneShot(args));
      }
      await bench.enter('146.52');
      await bench.waitForAnswer(oneShot(['146.52']));
      await bench.shot('146.52');
      const sizes = await measure(bench.page);
      fs.writeFileSync(path.join(kOutput, `bench-${name}-sizes.json`), JSON.stringify(sizes, null, 1));
      assert.ok(sizes.smallest >= kFinger, `a switch is ${sizes.smallest} px`);
      assert.ok(sizes.smallestType >= kReadable, `switch type of ${sizes.smallestType} px`);
      assert.ok(sizes.answerType >= kReadable, `answer type of ${sizes.answerType} px`);
      assert.deepStrictEqual([sizes.scrolled, sizes.wider, sizes.wordsCut], [0, false, 0]);
      assert.deepStrictEqual(sizes.offScreen, []);
      assert.deepStrictEqual(sizes.covered, []);
      assert.deepStrictEqual(sizes.overflowing, []);
      assert.deepStrictEqual(sizes.smallControls, []);
      assert.deepStrictEqual(sizes.cut, []);
    });
  });
}

test('pinches and swipes never flip a switch; in "Set switches" a tap does', async () => {
  await onPhone(kPortrait, '360x640', async (bench, context) => {
    const cdp = await context.newCDPSession(bench.page);
    await bench.enter('146.52');
    await bench.waitForAnswer(oneShot(['146.52']));
    const before = await bench.switches();
    const gestures = async () => {
      const [x5, y5] = await centreOf(bench.page, before[4]);
      const [x9, y9] = await centreOf(bench.page, before[8]);
      await touch(cdp, [[[x5, y5], [x5 - 30, y5 - 30], [x5 - 60, y5 - 60]],
                        [[x9, y9], [x9 + 30, y9 + 30], [x9 + 60, y9 + 60]]]);
      await touch(cdp, [[[x5, y5], [x5 + 40, y5], [x5 + 120, y5]]]);
      await touch(cdp, [[[x9, y9], [x9, y9 + 60], [x9, y9 + 150]]]);
      // The swipes may have scrolled and the pinch zoomed: the tap goes where
      // switch 5 is now.
      await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 1 });
      await bench.page.evaluate(() => window.scrollTo(0, 0));
      const [x, y] = await centreOf(bench.page, before[4]);
      await touch(cdp, [[[x, y], [x, y]]]);
    };
    await gestures();
    assert.deepStrictEqual(await bench.switches(), before, 'no switch moves outside "Set switches"');
    await bench.waitForAnswer(oneShot(['146.52']));

    await bench.button('Set switches').tap();
    await bench.waitForAnswer(oneShot(['--up', '1,2,3,5,6,7,9,11,15']));
    await gestures();
    // The last stroke of the gestures is a tap on switch 5: it alone flips.
    const afterTap = before.slice();
    afterTap[4] = 'Switch 5 down';
    assert.deepStrictEqual(await bench.switches(), afterTap);
    await bench.waitForAnswer(oneShot(['--up', '1,2,3,6,7,9,11,15']));
    // Switches 14 and 15 both down: the reverse lookup's own words.
    await bench.button('Switch 15 up').tap();
    await bench.waitForAnswer(oneShot(['--up', '1,2,3,6,7,9,11']));
    await bench.shot('set-switches');
    // The answer shrinks from the note to one line and the buttons move up
    // under the finger: the tap's own click must not press "Channels" there.
    await bench.button('Switch 14 down').tap();
    await bench.waitForAnswer(oneShot(['--up', '1,2,3,6,7,9,11,14']));
    await bench.button('Done').tap();
    const set = await bench.switches();
    const [x, y] = await centreOf(bench.page, set[0]);
    await touch(cdp, [[[x, y], [x, y]]]);
    assert.deepStrictEqual(await bench.switches(), set, 'after "Done" a tap flips nothing');
  });
});

test('step through reads one switch at a time, spoken, and keeps its place', async () => {
  await onPhone(kPortrait, '360x640', async (bench) => {
    await bench.page.locator('#read-aloud').check();
    await bench.enter('146.52');
    await bench.waitForAnswer(oneShot(['146.52']));
    await bench.button('Step through').tap();
    const step = bench.page.getByRole('status', { name: 'Step', exact: true });
    const cases = [['Next', 'Switch 2: UP'], ['Next', 'Switch 3: UP'], ['Next', 'Switch 4: DOWN'],
                   ['Back', 'Switch 3: UP']];
    assert.strictEqual(await step.textContent(), 'Switch 1: UP');
    for (const [button, text] of cases) {
      await bench.button(button).tap();
      assert.strictEqual(await step.textContent(), text);
    }
    const type = await step.evaluate((element) => parseFloat(getComputedStyle(element).fontSize));
    assert.ok(type >= kStepType, `the step is ${type} px`);
    await bench.shot('step');
    // The phone sleeps and wakes: the page is hidden and shown again.
    await bench.page.evaluate(() => {
      for (const state of ['hidden', 'visible']) {
        Object.defineProperty(document, 'visibilityState', { configurable: true, value: state });
        document.dispatchEvent(new Event('visibilitychange'));
      }
    });
    assert.strictEqual(await step.textContent(), 'Switch 3: UP');
    const spoken = await bench.page.evaluate(() => window.spoken);
    assert.deepStrictEqual(spoken.slice(-3), ['Switch 3: UP', 'Switch 4: DOWN', 'Switch 3: UP']);
    await bench.button('Close').tap();
  });
});

test('a save asks the save dialog\'s questions; an import asks first and can be undone', async () => {
  await onPhone(kPortrait, '360x640', async (bench) => {
    const save = async (channel, tag) => {
      await bench.button('Save').tap();
      const dialog = bench.page.locator('dialog[open]');
      await dialog.getByRole('textbox', { name: 'Channel', exact: true }).fill(channel);
      await dialog.getByRole('textbox', { name: 'Tag', exact: true }).fill(tag);
      await bench.shot('save');
      await dialog.getByRole('button', { name: 'Save', exact: true }).tap();
    };
    await bench.enter('146.52');
    await bench.waitForAnswer(oneShot(['146.52']));
    await save('3', 'Calling');
    const saved = `Channel 3: ${oneShot(['146.52'])[0]}; Calling`;
    await bench.answerDialog(saved, 'Close');
    await bench.enter('25.5');
    await bench.waitForAnswer(oneShot(['25.5']));
    await save('3', 'Fire');
    await bench.shot('replace-question');
    await bench.answerDialog('Replace 146.5200 MHz? [Y/N]', 'No');
    await bench.answerDialog('Not saved.', 'Close');
    // A channel the dialog cannot take: it asks again.
    await save('17', 'Fire');
    await bench.answerDialog('Save to which channel [1-16]?', 'Cancel');
    await bench.answerDialog('Not saved.', 'Close');
    assert.deepStrictEqual((await bench.channelList())[2], '3 146.5200 MHz Calling UP: 1 2 3 5 6 7 9 11 15');

    await bench.page.locator('#bench-import-file').setInputFiles(kImportList);
    await bench.shot('import-question');
    await bench.answerDialog('Replace your 1 saved channel with the ones in imported_list.csv?', 'No');
    await bench.page.locator('#bench-import-file').setInputFiles(kImportList);
    await bench.answerDialog('Replace your 1 saved channel with the ones in imported_list.csv?', 'Yes');
    const report = bench.page.getByRole('region', { name: 'Report', exact: true });
    await report.waitFor({ timeout: kWaitMs });
    await bench.page.waitForFunction(() => window.korvan.runs() >= 2, null, { timeout: kWaitMs });
    // The native program on the same channel, importing the same list.
    const folder = fs.mkdtempSync(path.join(kOutput, 'bench-import-'));
    fs.copyFileSync(kImportList, path.join(folder, path.basename(kImportList)));
    execFileSync(kProgram, ['--plain'], { cwd: folder, input: '146.52\ns 3 Calling\nq\n' });
    const imported = execFileSync(kProgram, ['/IMPORT', path.basename(kImportList)],
                                  { cwd: folder, encoding: 'utf8' });
    fs.rmSync(folder, { recursive: true, force: true });
    assert.strictEqual((await report.locator('pre').textContent()).trim(), imported.trim());
    assert.deepStrictEqual((await measure(bench.page)).covered, []);
    await bench.shot('import-report');
    await bench.button('Close').tap();
    const importedChannels = await bench.channelList();
    assert.match(importedChannels[8], /^9 154\.4300 MHz Fire "Main"/);
    await bench.button('Undo import').tap();
    await bench.page.waitForFunction(() => window.korvan.runs() >= 3, null, { timeout: kWaitMs });
    const back = await bench.channelList();
    assert.deepStrictEqual([back[2], back[8]], ['3 146.5200 MHz Calling UP: 1 2 3 5 6 7 9 11 15', '9 empty']);
    assert.strictEqual(await bench.button('Undo import').isVisible(), true);
    assert.deepStrictEqual((await measure(bench.page)).cut, []);
  });
});

test('the sheet is shown at the phone\'s width, prints as its one page', async () => {
  await onPhone(kPortrait, '360x640', async (bench) => {
    await bench.enter('146.52');
    await bench.waitForAnswer(oneShot(['146.52']));
    await bench.button('Save').tap();
    await bench.page.locator('dialog[open]').getByRole('textbox', { name: 'Channel', exact: true }).fill('1');
    await bench.page.locator('dialog[open]').getByRole('button', { name: 'Save', exact: true }).tap();
    await bench.answerDialog(`Channel 1: ${oneShot(['146.52'])[0]}`, 'Close');
    await bench.button('Sheet').tap();
    const frame = bench.page.frameLocator('iframe[title="Sheet"]');
    await frame.locator('svg.bank').first().waitFor({ timeout: kWaitMs });
    const fit = await bench.page.locator('iframe[title="Sheet"]').evaluate((element) => {
      const sheet = element.contentDocument;
      const bank = sheet.querySelector('svg.bank').getBoundingClientRect();
      return { wider: sheet.documentElement.scrollWidth > sheet.documentElement.clientWidth,
               bankInside: bank.right <= element.clientWidth, frameRight: element.getBoundingClientRect().right };
    });
    assert.deepStrictEqual([fit.wider, fit.bankInside], [false, true]);
    assert.ok(fit.frameRight <= 360);
    await bench.shot('sheet');
    await bench.page.evaluate(() => {
      const frame = document.querySelector('iframe[title="Sheet"]');
      frame.contentWindow.print = () => { window.printed = true; };
    });
    await bench.button('Print').tap();
    assert.strictEqual(await bench.page.evaluate(() => window.printed), true);
    // Printed, the page in the frame is the program's one-page sheet.
    const shown = await bench.page.locator('iframe[title="Sheet"]').evaluate((element) => element.srcdoc);
    const printing = await bench.page.context().newPage();
    await printing.setContent(shown);
    const pdf = path.join(kOutput, 'bench-sheet.pdf');
    await printing.pdf({ path: pdf, format: 'A4' });
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    assert.match(info, /^Pages:\s+1$/m);
    execFileSync('pdftoppm', ['-png', '-r', '60', '-singlefile', pdf, path.join(kOutput, 'bench-sheet-printed')]);
    await printing.close();
  });
});

test('the wake lock, the face and Read aloud are as the user left them', async () => {
  await onPhone(kPortrait, '360x640', async (bench) => {
    const locks = () => bench.page.evaluate(() => window.wakeLocks);
    await bench.page.waitForFunction(() => window.wakeLocks.length === 1, null, { timeout: kWaitMs });
    assert.deepStrictEqual(await locks(), ['screen']);
    await bench.page.locator('#read-aloud').check();
    await bench.button('PC screen').tap();
    await bench.page.waitForFunction(() => window.korvan.runs() >= 2, null, { timeout: kWaitMs });
    assert.deepStrictEqual(await locks(), ['screen', 'released']);
    assert.strictEqual(await bench.page.locator('#screen').isVisible(), true);
    await bench.shot('pc-screen');
    await bench.page.reload();
    await bench.page.waitForFunction(() => window.korvan && window.korvan.runs() >= 1, null, { timeout: kWaitMs });
    assert.strictEqual(await bench.page.evaluate(() => window.korvan.face()), 'pc');
    assert.strictEqual(await bench.page.locator('#read-aloud').isChecked(), true);
    await bench.button('Bench view').tap();
    await bench.page.waitForFunction(() => window.wakeLocks.length === 1, null, { timeout: kWaitMs });
    await bench.page.reload();
    await bench.page.waitForFunction(() => window.korvan && window.korvan.runs() >= 1, null, { timeout: kWaitMs });
    assert.strictEqual(await bench.page.evaluate(() => window.korvan.face()), 'bench');
  });
});

test('after one visit the bench view answers with the network gone', async () => {
  const server = await serveSite();
  const address = `http://127.0.0.1:${server.address().port}/`;
  try {
    await withChromium(kPortrait, async (context) => {
      const page = context.pages()[0] || await context.newPage();
      const errors = watchErrors(page);
      const bench = new Bench(page, '360x640');
      await bench.open(address);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await new Promise((resolve) => server.close(resolve));
      await context.setOffline(true);
      await bench.open(address);
      await bench.enter('146.52');
      await bench.waitForAnswer(oneShot(['146.52']));
      assert.deepStrictEqual(errors, []);
    });
  } finally {
    server.close();
  }
});
