// Where on KORVAN's 25 x 80 screen a pointer is: the cell under a point of
// the page, 1-based as the program counts rows and columns, from the place
// and size the screen's canvas is shown at.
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

  if (typeof module === 'object' && module.exports) {
    module.exports = { cellAt: cellAt };
  } else {
    root.KorvanScreenCells = { cellAt: cellAt };
  }
})(this);
