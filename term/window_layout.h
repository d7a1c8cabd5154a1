// Where KORVAN's 25 x 80 screen stands in a terminal window of any size:
// centred in a larger one, 24 of its rows in a window of 24, and a notice
// instead in a window too small for that.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvan {

// A cell of KORVAN's screen: row 1 to 25, column 1 to 80.
struct ScreenCell {
  int row = 1, col = 1;
  bool operator==(const ScreenCell&) const = default;
};

struct WindowLayout {
  static constexpr int kNeededRows = 24;
  static constexpr int kNeededColumns = 80;

  bool fits = false;            // false: the window is too small for the screen
  int top = 0, left = 0;        // the window cell (from 0) of row firstRow, column 1
  int firstRow = 1, lastRow = 25;  // the rows of the screen that are shown

  bool Shows(int row) const { return fits && row >= firstRow && row <= lastRow; }
  int WindowRow(int row) const { return top + row - firstRow; }
  int WindowColumn(int col) const { return left + col - 1; }
  // The other way round: the screen's cell at a window cell (from 0),
  // nothing where the screen does not stand (the black around it, the
  // notice, the row a window of 24 leaves out).
  std::optional<ScreenCell> ScreenCellAt(int windowRow, int windowColumn) const;
  bool operator==(const WindowLayout&) const = default;
};

// The layout for a window of `rows` x `columns`. In a window of 24 rows the
// screen leaves out row 1 while it is blank, and row 25 otherwise.
WindowLayout LayoutFor(int rows, int columns, bool firstRowBlank);

}  // namespace korvan
