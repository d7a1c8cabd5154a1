// What build-web/korvan.html offers to assistive technology, read from
// Chromium's accessibility tree (CDP Accessibility.getFullAXTree) as a
// screen reader reads it: the keys' named text field, the live region after
// an answer, a box as one message, each close, the save dialog's questions
// in words and what it did, the reverse lookup, the exit and a new run; the
// viewer's channels as a table; names for the screen and every control; and
// the "Read aloud" switch over a speech synthesis that records what it is
// asked. Each tree read is left
// in web-test/accessibility-*.txt. Nothing sleeps: every wait is for what is
// expected, within generous bounds for busy machines.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const { withChromium, watchErrors, kWaitMs } = require('./page_session.js');

const kPage = process.env.KORVAN_PAGE;
const kOutput = process.env.KORVAN_WEB_OUTPUT;
const kAnswer = '146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14';

// Runs before the page's scripts: the browser's speech synthesis replaced by
// a recorder of what it is asked, or taken away.
function replaceSpeech(mode) {
  if (mode === 'recorded') {
    window.spokenByPage = [];
    const recorder = {
      speak: (utterance) => window.spokenByPage.push(['speak', utterance.text]),
      cancel: () => window.spokenByPage.push(['cancel']),
      getVoices: () => [],
    };
    Object.defineProperty(window, 'speechSynthesis', { value: recorder, configurable: true });
    window.SpeechSynthesisUtterance = class { constructor(text) { this.text = text; } };
  } else {
    Object.defineProperty(window, 'speechSynthesis', { value: undefined, configurable: true });
  }
}

// One reading of the accessibility tree: the nodes a screen reader meets,
// by id, with what their subtrees say.
class Tree {
  constructor(nodes) {
    this.byId = new Map(nodes.map((node) => [node.nodeId, node]));
    this.nodes = nodes.filter((node) => !node.ignored);
  }

  static role(node) { return node.role ? node.role.value : ''; }
  static name(node) { return node.name ? String(node.name.value) : ''; }
  static property(node, name) {
    const found = (node.properties || []).find((property) => property.name === name);
    return found ? found.value.value : undefined;
  }

  find(role, name) {
    return this.nodes.find((node) => Tree.role(node) === role &&
                                     (name === undefined || Tree.name(node) === name));
  }

  children(node) {
    return (node.childIds || []).map((id) => this.byId.get(id)).filter(Boolean);
  }

  // The texts under `node`, in reading order.
  texts(node) {
    if (Tree.role(node) === 'StaticText') return [Tree.name(node)];
    return this.children(node).flatMap((child) => this.texts(child));
  }

  // The non-ignored nodes under `node` with `role`, in document order.
  below(node, role) {
    return this.children(node).flatMap((child) => {
      const own = !child.ignored && Tree.role(child) === role ? [child] : [];
      return own.concat(this.below(child, role));
    });
  }

  // What the region said: the text of each of its paragraphs.
  said() {
    const region = this.find('status', 'KORVAN says');
    if (!region) return null;
    return this.below(region, 'paragraph').map((p) => this.texts(p).join(''));
  }

  dump() {
    const lines = [];
    const walk = (node, depth) => {
      const shown = !node.ignored &&
                    !['none', 'generic', 'InlineTextBox'].includes(Tree.role(node));
      if (shown) {
        const checked = Tree.property(node, 'checked');
        const disabled = Tree.property(node, 'disabled');
        lines.push(`${'  '.repeat(depth)}${Tree.role(node)} "${Tree.name(node)}"` +
                   (checked === undefined ? '' : ` checked=${checked}`) +
                   (disabled ? ' disabled' : ''));
      }
      for (const child of this.children(node)) walk(child, shown ? depth + 1 : depth);
    };
    walk([...this.byId.values()].find((node) => !node.parentId), 0);
    return lines.join('\n') + '\n';
  }
}

class Session {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  async open() {
    await this.page.goto(pathToFileURL(kPage).href);
    await this.cdp.send('Accessibility.enable');
    await this.page.waitForFunction(() => {
      const shown = window.korvan && window.korvan.screen();
      return Boolean(shown) && shown.rows[17].includes('Enter Frequency');
    }, null, { timeout: kWaitMs, polling: 50 });
  }

  async tree() {
    const { nodes } = await this.cdp.send('Accessibility.getFullAXTree');
    return new Tree(nodes);
  }

  // The tree once `holds(tree)` is true of it, left in the output as `name`.
  async treeWhere(name, holds) {
    const deadline = Date.now() + kWaitMs;
    let tree = await this.tree();
    while (!holds(tree)) {
      if (Date.now() > deadline) {
        assert.fail(`the accessibility tree ${name} never held what was expected:\n${tree.dump()}`);
      }
      await this.page.waitForTimeout(50);  // polling the tree, which has no event to wait on
      tree = await this.tree();
    }
    fs.writeFileSync(path.join(kOutput, `accessibility-${name}.txt`), tree.dump());
    return tree;
  }

  // The tree once the region says `lines`.
  async saying(name, lines) {
    return this.treeWhere(name, (tree) => JSON.stringify(tree.said()) === JSON.stringify(lines));
  }

  async spoken() {
    return this.page.evaluate(() => window.spokenByPage.slice());
  }
}

async function withPage(speech, body) {
  fs.mkdirSync(kOutput, { recursive: true });
  await withChromium({ viewport: { width: 1280, height: 800 } }, async (context) => {
    await context.addInitScript(replaceSpeech, speech);
    const page = context.pages()[0] || await context.newPage();
    const errors = watchErrors(page);
    const session = new Session(page, await context.newCDPSession(page));
    await session.open();
    await body(session);
    assert.deepStrictEqual(errors, []);
  });
}

test('the page says what KORVAN says and names what it shows', async () => {
  await withPage('recorded', async (session) => {
    const { page } = session;
    const start = await session.tree();
    const screen = start.find('image');
    assert.ok(screen, 'the screen is a named picture');
    assert.match(Tree.name(screen), /^KORVAN's screen, drawn as a picture.*“KORVAN says”/);
    assert.ok(!start.find('application'), 'no application for a screen reader to stay out of');
    // The keys' field, a text field a screen reader types into by itself,
    // has them from the start and again after Shift+Tab from the bar.
    const field = start.find('textbox', 'KORVAN, type a frequency');
    assert.ok(field, 'the keys go to a named text field');
    assert.strictEqual(Tree.property(field, 'focused'), true);
    await page.focus('#load');
    await page.keyboard.press('Shift+Tab');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'keys');
    // Every control a user can reach has a name; "Read aloud" is off.
    for (const node of start.nodes) {
      if (['button', 'link', 'checkbox', 'switch', 'textbox'].includes(Tree.role(node))) {
        assert.notStrictEqual(Tree.name(node).trim(), '', `a ${Tree.role(node)} without a name`);
      }
    }
    const readAloud = start.find('switch', 'Read aloud');
    assert.ok(readAloud, 'the Read aloud switch');
    assert.strictEqual(Tree.property(readAloud, 'checked'), 'false');
    assert.ok(!start.find('table'), 'no table before the viewer opens');

    await page.keyboard.type('146.52');
    await page.keyboard.press('Enter');
    await session.saying('after-146.52', [kAnswer]);
    await page.screenshot({ path: path.join(kOutput, 'accessibility-page.png') });

    // A box is one message, its lines in reading order.
    await page.keyboard.press('F1');
    const help = await session.treeWhere('help-box', (tree) =>
      /^KORVAN Help/.test((tree.said() || [''])[0]));
    assert.strictEqual(help.said().length, 1);
    const helpText = help.said()[0];
    assert.match(helpText,
                 /The CTRL\+S key will enable you to save the most recently selected/);
    assert.match(helpText, /ALT\+X will exit the program\. Press ESC to close this window\.$/);
    await page.keyboard.press('Escape');
    await session.saying('help-closed', ['Help closed. Enter Frequency.']);

    // The questions in words; the row keeps its own text.
    const steps = [
      ['Control+S', 'save-dialog', 'Save this frequency, 146.5200 MHz? Yes or no.'],
      ['y', 'save-channel', 'Save to which channel, 1 to 16?'],
      ['3 Enter', 'save-tag', 'Alpha, empty'],
      ['Fire dispatch Enter', 'saved', 'Channel 3 saved: 146.5200 MHz, Fire dispatch'],
      ['Control+S', 'save-again', 'Save this frequency, 146.5200 MHz? Yes or no.'],
      ['y', 'save-again-channel', 'Save to which channel, 1 to 16?'],
      ['3 Enter', 'save-again-tag', 'Alpha, now Fire dispatch'],
      ['Enter', 'saved-again', 'Channel 3 saved: 146.5200 MHz, Fire dispatch'],
      ['Control+S', 'save-declined-question', 'Save this frequency, 146.5200 MHz? Yes or no.'],
      ['n', 'save-declined', 'Nothing was changed.'],
    ];
    for (const [keys, name, said] of steps) {
      await typeOrPress(page, keys);
      await session.saying(name, [said]);
    }

    await page.keyboard.press('Control+P');
    const caption = 'Saved programming: 1 of 16 channels programmed';
    const viewer = await session.treeWhere('viewer', (tree) => Boolean(tree.find('table')));
    assert.deepStrictEqual(viewer.said(), [caption]);
    const table = viewer.find('table');
    assert.strictEqual(Tree.name(table), caption);
    const rows = viewer.below(table, 'row').map((row) => viewer.texts(row));
    assert.strictEqual(rows.length, 17);
    assert.deepStrictEqual(rows[0], ['Ch', 'Freq', 'Alpha Tag', 'Switch Sequence']);
    assert.deepStrictEqual(rows[3], ['3', '146.5200', 'Fire dispatch',
                                     'up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14']);
    assert.deepStrictEqual(rows[1], ['1']);
    assert.strictEqual(viewer.below(table, 'columnheader').length, 4);
    assert.strictEqual(viewer.below(table, 'rowheader').length, 16);
    await page.keyboard.press('Escape');
    await session.treeWhere('after-viewer', (tree) => !tree.find('table') &&
      JSON.stringify(tree.said()) === '["Saved programming closed. Enter Frequency."]');

    await page.keyboard.press('Alt+R');
    await session.saying('reverse-lookup', ['Reverse Lookup. Switch 1 up: 146.5200 MHz']);
    await page.keyboard.press('End');
    await session.saying('reverse-lookup-switch-15', ['Switch 15 up']);
    await page.keyboard.press('Space');
    await session.saying('reverse-lookup-no-band',
                         ['Switch 15 down: no band: switches 14 and 15 are down']);
    await page.keyboard.press('Space');
    await session.saying('reverse-lookup-146.52', ['Switch 15 up: 146.5200 MHz']);
    assert.deepStrictEqual(await session.spoken(), [], 'silent while Read aloud is off');

    // Switched on, it speaks where the user is, then each change whole.
    await page.click('#read-aloud');
    await session.treeWhere('read-aloud-on', (tree) =>
      Tree.property(tree.find('switch', 'Read aloud'), 'checked') === 'true');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'keys');
    await page.keyboard.press('Home');
    await session.saying('reverse-lookup-switch-1', ['Switch 1 up']);
    await page.keyboard.press('Escape');
    await session.saying('reverse-lookup-closed', ['Reverse Lookup closed. Enter Frequency.']);
    await page.keyboard.press('F1');
    await session.saying('help-box-again', [helpText]);
    const spoken = await session.spoken();
    assert.deepStrictEqual(spoken, [
      ['cancel'], ['speak', 'Switch 15 up: 146.5200 MHz'],
      ['cancel'], ['speak', 'Switch 1 up'],
      ['cancel'], ['speak', 'Reverse Lookup closed. Enter Frequency.'],
      ['cancel'], ['speak', helpText],
    ]);
    await page.keyboard.press('Escape');
    await session.saying('help-closed-again', ['Help closed. Enter Frequency.']);
    await page.click('#read-aloud');
    await page.keyboard.type('146.52');
    await page.keyboard.press('Enter');
    await session.saying('read-aloud-off', [kAnswer]);
    assert.deepStrictEqual((await session.spoken()).slice(spoken.length), [
      ['cancel'], ['speak', 'Help closed. Enter Frequency.'], ['cancel'],
    ]);

    // The exit is said; a new run starts with nothing said.
    await page.keyboard.press('Alt+X');
    await session.treeWhere('exit', (tree) => /^KORVAN Switch Code Generator v[0-9.]+\. KORVAN has ended\.$/
      .test((tree.said() || [''])[0]));
    await page.click('#again');
    await page.waitForFunction(() => window.korvan.runs() === 2, null, { timeout: kWaitMs });
    await session.saying('restarted', []);
  });
});

// "Fire dispatch Enter": the words typed, then the key pressed; one word of
// a key's name alone is pressed.
async function typeOrPress(page, keys) {
  const words = keys.split(' ');
  const last = words[words.length - 1];
  const pressed = /^(Enter|Control\+S)$/.test(last) ? words.pop() : null;
  if (words.length > 0) await page.keyboard.type(words.join(' '));
  if (pressed) await page.keyboard.press(pressed);
}

test('where the browser cannot speak, the switch stays off and the region still says', async () => {
  await withPage('none', async (session) => {
    const readAloud = (await session.tree()).find('switch', 'Read aloud');
    assert.ok(readAloud);
    assert.strictEqual(Tree.property(readAloud, 'disabled'), true);
    await session.page.keyboard.type('146.52');
    await session.page.keyboard.press('Enter');
    await session.saying('without-speech', [kAnswer]);
  });
});
