// KORVAN heard through a real screen reader: Orca in its default mode over
// Chromium with its accessibility on, on a virtual display with a D-Bus
// session and the accessibility bus, speaking through speech-dispatcher,
// whose generic module writes each utterance to a file instead of a sound
// card. Keys come from xdotool as from a keyboard, with no Orca key pressed,
// and every check is on what Orca said. Everything lives in a scratch HOME
// inside the build folder; every process started is ended, with whatever it
// started. Nothing sleeps: each wait is for the words expected, within
// generous bounds for busy machines. What Orca said is left in
// web-test/orca/said.txt.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawn, spawnSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');

const kPage = process.env.KORVAN_PAGE;
const kChromium = process.env.KORVAN_CHROMIUM || 'chromium';
const kScratch = path.join(process.env.KORVAN_WEB_OUTPUT, 'orca');
const kSaid = path.join(kScratch, 'said.txt');
const kWaitMs = 60000;
const kPollMs = 100;
const kAnswer = '146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14';

function missingTools() {
  const tools = ['Xvfb', 'dbus-daemon', 'speech-dispatcher', 'orca', 'xdotool', kChromium];
  return tools.filter((tool) => spawnSync('sh', ['-c', `command -v "${tool}"`]).status !== 0);
}

function pause(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// speech-dispatcher with its generic module as the only voice: each message
// is appended to said.txt, one line a sentence, in UTF-8. libao's null
// driver stands in for the sound card the module opens all the same.
function writeSpeechConfig(home) {
  const config = path.join(kScratch, 'speechd');
  fs.mkdirSync(path.join(config, 'modules'), { recursive: true });
  fs.writeFileSync(path.join(config, 'speechd.conf'),
                   'AddModule "generic" "sd_generic" "generic.conf"\n' +
                   'DefaultModule generic\nLanguageDefaultModule "en" "generic"\n' +
                   'AudioOutputMethod "libao"\n');
  fs.writeFileSync(path.join(config, 'modules', 'generic.conf'),
                   `GenericExecuteSynth "echo \\'$DATA\\' >> ${kSaid}"\n` +
                   'GenericLanguage "en" "en" "utf-8"\nAddVoice "en" "MALE1" "en"\n');
  fs.writeFileSync(path.join(home, '.libao'), 'default_driver=null\n');
  return config;
}

// The processes of one run, each the leader of its own process group, so
// that ending it ends what it started too (the bus's services, the
// browser's helpers, the speech module).
class Stack {
  constructor(env) {
    this.env = env;
    this.started = [];
  }

  start(name, command, args, extraStdio = []) {
    const log = fs.openSync(path.join(kScratch, `${name}.log`), 'w');
    const child = spawn(command, args, {
      env: this.env, detached: true, stdio: ['ignore', log, log, ...extraStdio],
    });
    fs.closeSync(log);
    const exited = new Promise((resolve) => child.once('exit', resolve));
    this.started.push({ child, exited });
    return child;
  }

  async stopAll() {
    for (const { child, exited } of this.started.reverse()) {
      if (child.exitCode !== null || child.signalCode !== null) continue;
      for (const signal of ['SIGTERM', 'SIGKILL']) {
        try { process.kill(-child.pid, signal); } catch (error) { break; }
        const ended = await Promise.race([exited.then(() => true), pause(5000).then(() => false)]);
        if (ended) break;
      }
      // Whatever the leader left in its group goes as well.
      try { process.kill(-child.pid, 'SIGKILL'); } catch (error) { /* the group is gone */ }
    }
  }
}

// The first line a child writes on one of its descriptors.
function firstLine(stream) {
  return new Promise((resolve, reject) => {
    let text = '';
    stream.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text.split('\n')[0].trim());
    });
    stream.on('end', () => reject(new Error(`ended before a line: ${text}`)));
  });
}

// What Orca said so far, the sentences of each message joined again.
function heard() {
  if (!fs.existsSync(kSaid)) return '';
  return fs.readFileSync(kSaid, 'utf8').split('\n').map((line) => line.trim())
    .filter(Boolean).join(' ');
}

async function until(holds, bound = kWaitMs) {
  const deadline = Date.now() + bound;
  while (!holds()) {
    if (Date.now() > deadline) return false;
    await pause(kPollMs);  // polling a file, which has no event to wait on
  }
  return true;
}

// Waits until `words` are said after `from`, a length of heard().
async function hear(words, from) {
  const said = await until(() => heard().indexOf(words, from) >= 0);
  assert.ok(said, `Orca never said "${words}"; it said:\n${heard().slice(from)}`);
}

function occurrences(text, words) {
  return text.split(words).length - 1;
}

// The display and bus of the run, for xdotool.
let runEnv = null;

function xdotool(...args) {
  const result = spawnSync('xdotool', args, { env: runEnv, timeout: kWaitMs });
  assert.strictEqual(result.status, 0, `xdotool ${args.join(' ')}: ${result.stderr}`);
  return String(result.stdout).trim();
}

// Each step: text typed and a key pressed (xdotool's key names), then the
// words Orca must say after them.
async function step(action, words) {
  const from = heard().length;
  if (action.type) xdotool('type', '--delay', '60', action.type);
  if (action.key) xdotool('key', action.key);
  await hear(words, from);
}

async function startStack() {
  fs.rmSync(kScratch, { recursive: true, force: true });
  const home = path.join(kScratch, 'home');
  const runtime = path.join(kScratch, 'runtime');
  for (const dir of [home, runtime]) fs.mkdirSync(dir, { recursive: true, mode: 0o700 });
  const env = {
    PATH: process.env.PATH, HOME: home, XDG_RUNTIME_DIR: runtime, LANG: 'C.UTF-8',
    XDG_CONFIG_HOME: path.join(home, '.config'), XDG_DATA_HOME: path.join(home, '.local/share'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    // Chromium gives its accessibility to the desktop's bus only when asked.
    ACCESSIBILITY_ENABLED: '1', GTK_USE_PORTAL: '0',
  };
  const stack = new Stack(env);
  runEnv = env;
  const xvfb = stack.start('xvfb', 'Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24',
                                            '-nolisten', 'tcp'], ['pipe']);
  env.DISPLAY = `:${await firstLine(xvfb.stdio[3])}`;
  const bus = stack.start('dbus', 'dbus-daemon', ['--session', '--nofork', '--print-address=3'],
                          ['pipe']);
  env.DBUS_SESSION_BUS_ADDRESS = await firstLine(bus.stdio[3]);
  const socket = path.join(runtime, 'speechd.sock');
  stack.start('speech-dispatcher', 'speech-dispatcher',
              ['-s', '-t', '0', '-C', writeSpeechConfig(home), '-S', socket, '-L', kScratch]);
  env.SPEECHD_ADDRESS = `unix_socket:${socket}`;
  return stack;
}

test('Orca in its default mode hears KORVAN answer, help, save, look up and leave', async (t) => {
  const missing = missingTools();
  if (missing.length > 0) {
    t.skip(`needs ${missing.join(', ')}`);
    return;
  }
  const stack = await startStack();
  try {
    stack.start('orca', 'orca', ['--replace']);
    if (!await until(() => heard().includes('Screen reader on'))) {
      const log = fs.readFileSync(path.join(kScratch, 'orca.log'), 'utf8').slice(-2000);
      t.skip(`Orca could not start here: it said nothing within ${kWaitMs} ms. ${log}`);
      return;
    }
    stack.start('chromium', kChromium, [
      '--no-sandbox', `--user-data-dir=${path.join(kScratch, 'chromium')}`,
      '--force-renderer-accessibility', '--no-first-run', '--no-default-browser-check',
      '--disable-gpu', '--password-store=basic', '--window-size=1200,850',
      pathToFileURL(kPage).href]);
    const window = xdotool('search', '--sync', '--onlyvisible', '--class', 'chromium')
      .split('\n')[0];
    xdotool('windowfocus', '--sync', window);

    // The page puts the keys in their field; Orca names it and types into it.
    await hear('KORVAN, type a frequency', 0);
    await step({ type: '146.52', key: 'Return' }, kAnswer);
    assert.doesNotMatch(heard(), /No more headings|heading level/,
                        'digits went to KORVAN, not to Orca\'s navigation');

    // F1's box as one message, its sentences in the box's order.
    await step({ key: 'F1' }, 'Press ESC to close this window.');
    const help = heard().slice(heard().lastIndexOf('KORVAN Help'));
    const order = ['KORVAN Help', 'Enter a frequency in the range', 'The CTRL+S key',
                   'The ALT+R key', 'ALT+X will exit the program.'].map((w) => help.indexOf(w));
    assert.ok(order.every((place, i) => place >= 0 && (i === 0 || place > order[i - 1])),
              `the help out of order: ${help}`);
    await step({ key: 'Escape' }, 'Help closed. Enter Frequency.');

    await step({ key: 'ctrl+s' }, 'Save this frequency, 146.5200 MHz? Yes or no.');
    await step({ type: 'y' }, 'Save to which channel, 1 to 16?');
    await step({ type: '3', key: 'Return' }, 'Alpha, empty');
    await step({ type: 'Fire', key: 'Return' }, 'Channel 3 saved: 146.5200 MHz, Fire');
    await step({ key: 'ctrl+s' }, 'Save this frequency, 146.5200 MHz? Yes or no.');
    await step({ type: 'n' }, 'Nothing was changed.');

    await step({ key: 'alt+r' }, 'Reverse Lookup. Switch 1 up: 146.5200 MHz');
    await step({ key: 'End' }, 'Switch 15 up');
    await step({ key: 'space' }, 'Switch 15 down: no band: switches 14 and 15 are down');
    await step({ key: 'space' }, 'Switch 15 up: 146.5200 MHz');
    await step({ key: 'Escape' }, 'Reverse Lookup closed. Enter Frequency.');

    // The button that has the focus then, and the exit's words.
    const exit = heard().length;
    await step({ key: 'alt+x' }, 'KORVAN has ended — start again');
    await hear('KORVAN has ended.', exit);
    const said = heard();
    assert.match(said.slice(exit), /KORVAN Switch Code Generator v[0-9.]+\. KORVAN has ended\./);
    for (const once of ['Help closed. Enter Frequency.', 'Channel 3 saved: 146.5200 MHz, Fire',
                        'Nothing was changed.', 'KORVAN has ended.',
                        'Reverse Lookup closed. Enter Frequency.']) {
      assert.strictEqual(occurrences(said, once), 1, `"${once}" said once: ${said}`);
    }
    // Enter on the button starts KORVAN again, and the keys' field is named.
    await step({ key: 'Return' }, 'KORVAN, type a frequency');
  } finally {
    await stack.stopAll();
  }
});
