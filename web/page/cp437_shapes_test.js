// Box drawing and blocks as pixel shapes: the pictures, and lines that meet
// the neighbouring cells' lines at every cell size.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { shapesFor } = require('./cp437_shapes.js');

// The cell as rows of '#' (foreground) and '.' (background).
function picture(code, w, h) {
  const pixels = Array.from({ length: h }, () => Array(w).fill('.'));
  for (const shape of shapesFor(code, w, h)) {
    for (let y = shape.y; y < shape.y + shape.h; y++) {
      for (let x = shape.x; x < shape.x + shape.w; x++) {
        pixels[y][x] = shape.kind === 'bg' ? '.' : '#';
      }
    }
  }
  return pixels.map((row) => row.join(''));
}

const column = (rows, x) => rows.map((row) => row[x]).join('');
const kBoxCodes = Array.from({ length: 0xDA - 0xB3 + 1 }, (_, i) => 0xB3 + i);

test('Double lines turn, branch and cross with their gaps open', () => {
  const cases = {
    0xC9: ['.........', '...######', '...#.....', '...#.####', '...#.#...', '...#.#...'],  // ╔
    0xCE: ['...#.#...', '####.####', '.........', '####.####', '...#.#...', '...#.#...'],  // ╬
    0xD1: ['.........', '#########', '.........', '#########', '....#....', '....#....'],  // ╤
    0xD6: ['.........', '.........', '...######', '...#.#...', '...#.#...', '...#.#...'],  // ╓
    0xC4: ['.........', '.........', '#########', '.........', '.........', '.........'],  // ─
  };
  for (const [code, rows] of Object.entries(cases)) {
    // Rows 3 to 8 of a 9 x 12 cell, where the lines meet.
    const name = Number(code).toString(16);
    assert.deepStrictEqual(picture(Number(code), 9, 12).slice(3, 9), rows, name);
  }
});

test('Every line leaves its cell where the next cell\'s line comes in', () => {
  for (const [w, h] of [[8, 16], [9, 16], [12, 21], [24, 43], [31, 55]]) {
    const horizontal = { 1: picture(0xC4, w, h), 2: picture(0xCD, w, h) };  // ─ ═
    const vertical = { 1: picture(0xB3, w, h), 2: picture(0xBA, w, h) };    // │ ║
    for (const code of kBoxCodes) {
      const rows = picture(code, w, h);
      const edges = [
        [column(rows, w - 1), column(horizontal[2], 0), column(horizontal[1], 0), 'right'],
        [column(rows, 0), column(horizontal[2], w - 1), column(horizontal[1], w - 1), 'left'],
        [rows[0], vertical[2][h - 1], vertical[1][h - 1], 'top'],
        [rows[h - 1], vertical[2][0], vertical[1][0], 'bottom'],
      ];
      for (const [edge, double, single, side] of edges) {
        const blank = '.'.repeat(edge.length);
        const where = `${code.toString(16)} ${side} at ${w}x${h}`;
        assert.ok([double, single, blank].includes(edge), where);
      }
    }
  }
});

test('Shapes stay inside their cell; blocks tile it', () => {
  for (const [w, h] of [[8, 16], [9, 16], [24, 43]]) {
    for (const code of [...kBoxCodes, 0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xFE]) {
      for (const shape of shapesFor(code, w, h)) {
        assert.ok(shape.x >= 0 && shape.y >= 0 && shape.w > 0 && shape.h > 0, code.toString(16));
        assert.ok(shape.x + shape.w <= w && shape.y + shape.h <= h, code.toString(16));
      }
    }
    const upper = picture(0xDF, w, h);
    const lower = picture(0xDC, w, h);
    const left = picture(0xDD, w, h);
    const right = picture(0xDE, w, h);
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        assert.notStrictEqual(upper[y][x], lower[y][x], `▀ and ▄ at ${x},${y}`);
        assert.notStrictEqual(left[y][x], right[y][x], `▌ and ▐ at ${x},${y}`);
      }
    }
    assert.deepStrictEqual(picture(0xDB, w, h), Array(h).fill('#'.repeat(w)));
  }
  assert.deepStrictEqual(shapesFor(0xB1, 9, 16),
                         [{ kind: 'shade', x: 0, y: 0, w: 9, h: 16, share: 0.5 }]);
  assert.strictEqual(shapesFor(0x41, 9, 16), null);  // 'A' is the font's
});
