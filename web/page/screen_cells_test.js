// The cell under the pointer, for the screen shown at any place and size.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { cellAt, usedColumns } = require('./screen_cells.js');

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

test('a narrow window shows the columns that hold something', () => {
  const screen = (marks) => {
    const cells = new Uint8Array(25 * 80 * 2);
    for (let i = 0; i < 25 * 80; i++) cells.set([32, 7], 2 * i);
    for (const [row, col, character, attribute] of marks) {
      cells.set([character, attribute], 2 * ((row - 1) * 80 + col - 1));
    }
    return cells;
  };
  const cases = [
    // [cells set, first, last]
    [[], 1, 80],
    [[[3, 7, 65, 7], [20, 74, 0xC4, 7]], 7, 74],
    // A blank on a blue background shows; a NUL or 255 on black does not.
    [[[1, 2, 32, 0x17], [5, 79, 0, 7], [6, 80, 255, 7]], 2, 2],
  ];
  for (const [marks, first, last] of cases) {
    assert.deepStrictEqual(usedColumns(screen(marks)), { first, last }, JSON.stringify(marks));
  }
});
