// The bench view where a finger points or the window is narrow, unless the
// user chose.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { chosenFace, rememberFace } = require('./bench_face.js');

function device(coarse, width, kept) {
  const store = new Map(kept ? [['korvan-face', kept]] : []);
  return {
    innerWidth: width,
    matchMedia: (query) => ({ matches: coarse && query === '(pointer: coarse)' }),
    localStorage: { getItem: (key) => (store.has(key) ? store.get(key) : null),
                    setItem: (key, value) => store.set(key, value) },
  };
}

test('the face shown first, and the choice kept', () => {
  const cases = [
    // [coarse pointer, width, chosen before, face]
    [true, 1280, null, 'bench'],
    [false, 390, null, 'bench'],
    [false, 599, null, 'bench'],
    [false, 600, null, 'pc'],
    [true, 360, 'pc', 'pc'],
    [false, 1280, 'bench', 'bench'],
  ];
  for (const [coarse, width, kept, face] of cases) {
    assert.strictEqual(chosenFace(device(coarse, width, kept)), face, `${coarse} ${width} ${kept}`);
  }
  const phone = device(true, 360, null);
  rememberFace(phone, 'pc');
  assert.strictEqual(chosenFace(phone), 'pc');
});

test('without storage the device decides', () => {
  const closed = { innerWidth: 360, matchMedia: () => ({ matches: false }),
                   get localStorage() { throw new Error('SecurityError'); } };
  assert.strictEqual(chosenFace(closed), 'bench');
  rememberFace(closed, 'pc');
});
