// KORVAN's 25 x 80 screen as the Windows console holds it: UTF-16 glyphs
// with console attributes, and the rectangle around what changed since it
// was last written, so that one WriteConsoleOutputW call brings it up to date.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvan {

struct ConsoleCell {
  char16_t glyph = u' ';
  std::uint16_t attributes = 0x07;
  bool operator==(const ConsoleCell&) const = default;
};

// The console cell that shows a PC cell. The console's attribute bits are
// the PC's own; only blinking has no place there, and it is left out rather
// than shown as a bright background, which would change a box's colour.
ConsoleCell ConsoleCellFor(std::uint8_t ch, std::uint8_t attr);

// Rows and columns counted from 0, both ends included, as SMALL_RECT has them.
struct CellRectangle {
  int top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const CellRectangle&) const = default;
};

class ConsoleFrame {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  // Row and column from 1, as the console counts them; others are ignored.
  void Put(int row, int col, std::uint8_t ch, std::uint8_t attr);
  // Everything counts as changed, for a console that lost what it showed.
  void MarkAllChanged();
  // The rectangle around the cells changed since the last call, if any.
  std::optional<CellRectangle> TakeChanged();

  // Row and column from 0.
  const ConsoleCell& At(int row, int col) const { return cells_[row * kColumns + col]; }
  // Rows 1 to `rows` as lines of text, trailing blanks left out, each ended
  // by CR LF: what stays on the user's console after the program.
  std::u16string RowsText(int rows) const;

 private:
  std::array<ConsoleCell, kRows * kColumns> cells_{};
  std::optional<CellRectangle> changed_ = CellRectangle{0, 0, kRows - 1, kColumns - 1};
};

// The console cursor's height in percent of the cell for a PC cursor of
// scan lines startLine to stopLine (0 to 7).
int CursorSizePercent(int startLine, int stopLine);

// A whole window of `columns` x `rows` cells, row after row, showing the
// notice that the window is too small.
std::vector<ConsoleCell> SizeNoticeCells(int columns, int rows);

}  // namespace korvan
