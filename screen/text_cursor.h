// The text cursor as the screen shows it: the cell it stands on, whether it
// shows, and the scan lines of the cell its block covers, 0 at the top to 7
// at the bottom (6 to 7 the PC's usual underline, 0 to 7 the whole cell).
#pragma once

namespace korvan {

struct TextCursor {
  int row = 1, col = 1;  // from 1, as the screen counts them
  bool visible = false;
  int startLine = 6, stopLine = 7;
  bool operator==(const TextCursor&) const = default;
};

// The cursor as drawing leaves it: on the cell, hidden, with no scan lines.
constexpr TextCursor HiddenAt(int row, int col) { return {row, col, false, 0, 0}; }

// The cursor shown on the cell as the scan lines startLine to stopLine.
constexpr TextCursor ShownAt(int row, int col, int startLine, int stopLine) {
  return {row, col, true, startLine, stopLine};
}

// The cursor moved onto the screen: row and column to the nearest cell of
// the 25 x 80 screen, the scan lines to those of a cell.
TextCursor OnScreen(TextCursor cursor);

}  // namespace korvan
