// The text input for the system's keyboard: what changes in it becomes the
// PC keys that make the same change in KORVAN's field.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { keysForChange, softKeyFor, inputModeFor } = require('./soft_input.js');

const bs = { ch: 8, scan: 0 };
const ch = (c) => ({ ch: c.codePointAt(0), scan: 0 });

test('a change in the input is typed into the field', () => {
  const cases = [
    // [before, after, keys]
    ['', '146.52', Array.from('146.52', ch)],
    ['14', '146', [ch('6')]],
    ['146', '14', [bs]],
    ['', '', []],
    // A word the keyboard corrects while it is composed: back to where they part.
    ['Repaeter', 'Repeater', [bs, bs, bs, bs, bs, ch('e'), ch('a'), ch('t'), ch('e'), ch('r')]],
    ['abc', '', [bs, bs, bs]],
    // A character beyond the basic plane is one key.
    ['', '𝄞', [{ ch: 0x1D11E, scan: 0 }]],
  ];
  for (const [before, after, keys] of cases) {
    assert.deepStrictEqual(keysForChange(before, after), keys, `${before} -> ${after}`);
  }
});

test('a soft keyboard\'s Enter, Backspace and Esc come by name alone', () => {
  assert.deepStrictEqual(softKeyFor({ code: '', key: 'Enter' }), { ch: 13, scan: 0 });
  assert.deepStrictEqual(softKeyFor({ code: '', key: 'Backspace' }), bs);
  assert.deepStrictEqual(softKeyFor({ code: '', key: 'Escape' }), { ch: 27, scan: 0 });
  assert.strictEqual(softKeyFor({ code: '', key: 'Unidentified' }), null);
  // A physical key is pc_keys.js's to read.
  assert.strictEqual(softKeyFor({ code: 'Enter', key: 'Enter' }), null);
});

test('the decimal keypad for a number field, the text keyboard otherwise', () => {
  assert.strictEqual(inputModeFor('number'), 'decimal');
  assert.strictEqual(inputModeFor('text'), 'text');
  assert.strictEqual(inputModeFor('none'), 'text');
});
