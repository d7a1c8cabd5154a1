// Where on KORVAN's 25 x 80 screen a pointer is: the cell under a point of
// the page, 1-based as the program counts rows and columns, from the place
// and size the screen's canvas is shown at; and which columns hold
// something, for a narrow window that shows only those.
(function (root) {
  'use strict';

  const kRows = 25;
  const kColumns = 80;

  // `rect` is the canvas's getBoundingClientRect(); nothing outside it.
  function cellAt(rect, x, y) {
    const across = (x - rect.left) / rect.width;
    const down = (y - rect.top) / rect.height;
    if (!(across >= 0 && across < 1 && down >= 0 && down < 1)) return null;
    return { row: Math.floor(down * kRows) + 1, col: Math.floor(across * kColumns) + 1 };
  }

  // A blank on black shows nothing: a space, a NUL or 255 on background 0.
  function isBlank(character, attribute) {
    return (character === 32 || character === 0 || character === 255) && (attribute & 0x70) === 0;
  }

  // The first and last column (1-based) with a cell that is not blank, in
  // the screen's cells (character and attribute, row by row); the whole
  // width when every cell is blank.
  function usedColumns(cells) {
    let first = kColumns + 1;
    let last = 0;
    for (let i = 0; i < kRows * kColumns; i++) {
      if (isBlank(cells[2 * i], cells[2 * i + 1])) continue;
      const col = (i % kColumns) + 1;
      first = Math.min(first, col);
      last = Math.max(last, col);
    }
    return last === 0 ? { first: 1, last: kColumns } : { first: first, last: last };
  }

  const cells = { cellAt: cellAt, usedColumns: usedColumns };
  if (typeof module === 'object' && module.exports) {
    module.exports = cells;
  } else {
    root.KorvanScreenCells = cells;
  }
})(this);
