// The cell under the pointer, for the screen shown at any place and size.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { cellAt } = require('./screen_cells.js');

test('a point on the screen falls in the cell drawn there', () => {
  const rect = { left: 100, top: 50, width: 720, height: 400 };  // 9 x 16 cells
  const cases = [
    // [x, y, row, col]
    [100, 50, 1, 1],
    [108.99, 65.99, 1, 1],
    [109, 66, 2, 2],
    [819.99, 449.99, 25, 80],
    [100 + 6 * 9 + 4, 50 + 9 * 16 + 8, 10, 7],
  ];
  for (const [x, y, row, col] of cases) {
    assert.deepStrictEqual(cellAt(rect, x, y), { row, col }, `${x}, ${y}`);
  }
});

test('a point beside the screen is on no cell', () => {
  const rect = { left: 100, top: 50, width: 720, height: 400 };
  for (const [x, y] of [[99.9, 60], [820, 60], [200, 49.9], [200, 450]]) {
    assert.strictEqual(cellAt(rect, x, y), null, `${x}, ${y}`);
  }
  assert.strictEqual(cellAt({ left: 0, top: 0, width: 0, height: 0 }, 0, 0), null);
});
