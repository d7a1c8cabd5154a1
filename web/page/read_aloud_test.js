// The "Read aloud" switch over a speech synthesis that records what it is
// asked: off at first, the latest sentences spoken once it is on, silent
// where there is no speech synthesis.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { ReadAloud } = require('./read_aloud.js');
const { asOneText } = require('./live_region.js');
const { FakeDocument } = require('../../testing/fake_document.js');

class RecordingSpeech {
  constructor() { this.calls = []; }
  speak(utterance) { this.calls.push(['speak', utterance.text]); }
  cancel() { this.calls.push(['cancel']); }
}
class Utterance {
  constructor(text) { this.text = text; }
}

function makeSwitch() {
  const toggle = new FakeDocument().createElement('input');
  toggle.checked = true;  // a browser may bring back a form's state
  return toggle;
}

function flip(toggle) {
  toggle.checked = !toggle.checked;
  toggle.dispatch('change');
}

test('off at first; on, it speaks the last words, then each change whole, cutting the old off', () => {
  const speech = new RecordingSpeech();
  const toggle = makeSwitch();
  let changes = 0;
  const readAloud = new ReadAloud(toggle, speech, Utterance, () => changes++, asOneText);
  assert.strictEqual(toggle.checked, false);
  readAloud.speak(['Reverse Lookup']);
  readAloud.speak(['Save this frequency? [Y/N]']);
  assert.deepStrictEqual(speech.calls, []);
  flip(toggle);
  assert.strictEqual(changes, 1);
  readAloud.speak(['Error: Incorrect entry format', 'Press ESC to close this window.']);
  assert.deepStrictEqual(speech.calls, [
    ['cancel'], ['speak', 'Save this frequency? [Y/N]'],
    ['cancel'], ['speak', 'Error: Incorrect entry format Press ESC to close this window.'],
  ]);
  speech.calls = [];
  flip(toggle);
  readAloud.speak(['146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14']);
  assert.deepStrictEqual(speech.calls, [['cancel']]);
});

test('without speech synthesis the switch cannot be turned on and nothing fails', () => {
  for (const [speech, utterance] of [[undefined, Utterance], [new RecordingSpeech(), undefined]]) {
    const toggle = makeSwitch();
    const readAloud = new ReadAloud(toggle, speech, utterance, null, asOneText);
    assert.strictEqual(toggle.disabled, true);
    assert.strictEqual(toggle.checked, false);
    toggle.checked = true;  // as a script might
    readAloud.speak(['146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14']);
    assert.strictEqual(readAloud.on(), false);
    if (speech) assert.deepStrictEqual(speech.calls, []);
  }
});
