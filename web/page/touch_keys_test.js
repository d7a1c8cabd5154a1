// The touch keys: each hands over the PC key that its key on a PC keyboard
// gives, and they show by the device or the user's choice.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { keys, wantsTouchKeys } = require('./touch_keys.js');
const { pcKeyFor } = require('./pc_keys.js');

// The keyboard event of each touch key's PC key.
const kPressed = {
  Esc: { code: 'Escape', key: 'Escape' },
  F1: { code: 'F1', key: 'F1' },
  'ALT+R': { code: 'KeyR', key: 'r', altKey: true },
  'CTRL+S': { code: 'KeyS', key: 's', ctrlKey: true },
  'CTRL+P': { code: 'KeyP', key: 'p', ctrlKey: true },
  'ALT+L': { code: 'KeyL', key: 'l', altKey: true },
  'ALT+X': { code: 'KeyX', key: 'x', altKey: true },
  Ins: { code: 'Insert', key: 'Insert' },
  Backspace: { code: 'Backspace', key: 'Backspace' },
  Left: { code: 'ArrowLeft', key: 'ArrowLeft' },
  Right: { code: 'ArrowRight', key: 'ArrowRight' },
  Up: { code: 'ArrowUp', key: 'ArrowUp' },
  Down: { code: 'ArrowDown', key: 'ArrowDown' },
  Space: { code: 'Space', key: ' ' },
  Enter: { code: 'Enter', key: 'Enter' },
};

test('every touch key is the PC key a keyboard gives for it', () => {
  assert.deepStrictEqual(keys.map((key) => key.name).sort(), Object.keys(kPressed).sort());
  for (const key of keys) {
    const event = { altKey: false, ctrlKey: false, metaKey: false, ...kPressed[key.name] };
    assert.deepStrictEqual({ ch: key.ch, scan: key.scan }, pcKeyFor(event), key.name);
  }
});

test('the keys KORVAN acts on say what they do', () => {
  const labels = Object.fromEntries(keys.map((key) => [key.name, key.label]));
  assert.deepStrictEqual(
    [labels.F1, labels['ALT+R'], labels['CTRL+S'], labels['CTRL+P'], labels['ALT+L'], labels['ALT+X']],
    ['Help', 'Reverse', 'Save', 'Channels', 'Log', 'Exit']);
});

test('touch keys show on a touch screen, or as the user last asked', () => {
  const device = (coarse) => ({ matchMedia: (query) => ({ matches: coarse && query === '(pointer: coarse)' }) });
  const cases = [
    // [coarse pointer, asked, shown]
    [true, null, true],
    [false, null, false],
    [false, 'on', true],
    [true, 'off', false],
  ];
  for (const [coarse, asked, shown] of cases) {
    assert.strictEqual(wantsTouchKeys(device(coarse), asked), shown, `${coarse} ${asked}`);
  }
});
