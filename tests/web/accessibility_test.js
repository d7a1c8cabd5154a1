// What build-web/korvan.html offers to assistive technology, read from
// Chromium's accessibility tree (CDP Accessibility.getFullAXTree) as a
// screen reader reads it: the live region after an answer, a box, the save
// dialog's prompts and the reverse lookup; the viewer's channels as a table;
// names for the canvas and every control; and the "Read aloud" switch over
// a speech synthesis that records what it is asked. Each tree read is left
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
    const canvas = start.find('application');
    assert.ok(canvas, 'the screen is a named application');
    assert.match(Tree.name(canvas), /^KORVAN's screen, drawn as a picture.*“KORVAN says”/);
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

    await page.keyboard.press('F1');
    const help = await session.treeWhere('help-box', (tree) => (tree.said() || []).length > 10);
    const helpLines = help.said();
    assert.match(helpLines[0], /^KORVAN Help/);
    assert.ok(helpLines.includes(
      'The CTRL+S key will enable you to save the most recently selected'));
    assert.strictEqual(helpLines[helpLines.length - 1],
                       'ALT+X will exit the program. Press ESC to close this window.');
    await page.keyboard.press('Escape');

    await page.keyboard.press('Control+S');
    await session.saying('save-dialog', ['Save this frequency? [Y/N]']);
    await page.keyboard.type('y');
    await session.saying('save-channel', ['Save to which channel [1-16]?']);
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    await session.saying('save-tag', ['Alpha:']);
    await page.keyboard.type('Fire dispatch');
    await page.keyboard.press('Enter');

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
    await session.treeWhere('after-viewer', (tree) => !tree.find('table'));

    await page.keyboard.press('Alt+R');
    await session.saying('reverse-lookup', ['Reverse Lookup']);
    await page.keyboard.press('End');
    await session.saying('reverse-lookup-switch-15', ['Switch 15 up']);
    await page.keyboard.press('Space');
    await session.saying('reverse-lookup-no-band',
                         ['0.0000 MHz: up 1 2 3 5 6 7 9 11; down 4 8 10 12 13 14 15']);
    await page.keyboard.press('Space');
    await session.saying('reverse-lookup-146.52', [kAnswer]);
    assert.deepStrictEqual(await session.spoken(), [], 'silent while Read aloud is off');

    // Switched on, it speaks where the user is, then each new sentence.
    await page.click('#read-aloud');
    await session.treeWhere('read-aloud-on', (tree) =>
      Tree.property(tree.find('switch', 'Read aloud'), 'checked') === 'true');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
    await page.keyboard.press('Home');
    await session.saying('reverse-lookup-switch-1', ['Switch 1 up']);
    await page.keyboard.press('Escape');
    await page.keyboard.press('F1');
    await session.treeWhere('help-box-again', (tree) => (tree.said() || []).length > 10);
    const spoken = await session.spoken();
    assert.deepStrictEqual(spoken.slice(0, 4),
                           [['cancel'], ['speak', kAnswer], ['cancel'], ['speak', 'Switch 1 up']]);
    assert.deepStrictEqual(spoken.slice(4).filter((call) => call[0] === 'speak')
                             .map((call) => call[1]), helpLines);
    await page.keyboard.press('Escape');
    await page.click('#read-aloud');
    await page.keyboard.type('146.52');
    await page.keyboard.press('Enter');
    await session.saying('read-aloud-off', [kAnswer]);
    assert.deepStrictEqual((await session.spoken()).slice(spoken.length), [['cancel']]);
  });
});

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
