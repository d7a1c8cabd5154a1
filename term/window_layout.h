// Where KORVAN's 25 x 80 screen stands in a terminal window of any size:
// centred in a larger one; in a smaller one, the part of it that is not
// blank, centred (the front panel needs 68 x 21 of the 80 x 25); and a notice
// instead where even that part does not fit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "screen/console.h"

namespace korvan {

// A cell of KORVAN's screen: row 1 to 25, column 1 to 80.
struct ScreenCell {
  int row = 1, col = 1;
  bool operator==(const ScreenCell&) const = default;
};

// The rows and columns of the screen that hold something other than blanks
// on black; empty (last < first) when none do.
struct ScreenBox {
  int firstRow = 1, lastRow = 0;
  int firstCol = 1, lastCol = 0;
  bool Empty() const { return lastRow < firstRow; }
  int Rows() const { return Empty() ? 0 : lastRow - firstRow + 1; }
  int Columns() const { return Empty() ? 0 : lastCol - firstCol + 1; }
  bool operator==(const ScreenBox&) const = default;
};

ScreenBox NonBlankBox(const std::array<Cell, Console::kRows * Console::kColumns>& cells);
// The last row of `box`, but its top and bottom ones, that shows nothing
// but blanks and the vertical lines of a frame (the panel's blank row above
// its foot); 0 where none does.
int EmptyRow(const std::array<Cell, Console::kRows * Console::kColumns>& cells,
             const ScreenBox& box);

struct WindowLayout {
  bool fits = false;      // false: the window is too small for what the screen shows
  int top = 0, left = 0;  // the window cell (from 0) of row firstRow, column firstCol
  int firstRow = 1, lastRow = Console::kRows;  // the part of the screen that is shown
  int firstCol = 1, lastCol = Console::kColumns;
  // A row between firstRow and lastRow that the window leaves out; 0: none.
  int leftOutRow = 0;
  // What the window needs for the screen as it is, for the notice.
  int neededRows = 0, neededColumns = 0;

  bool Shows(int row, int col) const {
    return fits && row >= firstRow && row <= lastRow && row != leftOutRow && col >= firstCol &&
           col <= lastCol;
  }
  int WindowRow(int row) const {
    return top + row - firstRow - (leftOutRow != 0 && row > leftOutRow ? 1 : 0);
  }
  int WindowColumn(int col) const { return left + col - firstCol; }
  // The other way round: the screen's cell at a window cell (from 0),
  // nothing where the screen does not stand (the black around it, the
  // notice, the part a small window leaves out).
  std::optional<ScreenCell> ScreenCellAt(int windowRow, int windowColumn) const;
  bool operator==(const WindowLayout&) const = default;
};

// The layout for a window of `rows` x `columns` and a screen whose content
// stands in `content`. A window smaller than the screen shows as much of it
// as it holds, with the content in its middle; one row short, it shows the
// top 24 rows even where the content fills all 25. A window one row short
// of the content leaves out its `emptyRow` (0: none), which shows nothing
// (kitty's first window, 71 x 20, shows the panel).
WindowLayout LayoutFor(int rows, int columns, const ScreenBox& content, int emptyRow = 0);

}  // namespace korvan
