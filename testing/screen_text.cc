/*
 * Turns console cells into values that tests can compare, and fills the screen with known
 * contents. Rows and columns count from 1, as the console's do.
 */
#include "testing/screen_text.h"

#include "pc/code_page_437.h"

namespace korvan::testing {

std::string CellText(const Console& console, int row, int col, int width) {
  std::string bytes;
  for (int c = col; c < col + width; ++c) bytes += static_cast<char>(console.ReadCellChar(row, c));
  return Cp437ToUtf8(bytes);
}

std::string RowText(const Console& console, int row) {
  return CellText(console, row, 1, Console::kColumns);
}

// Bit 7 is blinking, bits 4 to 6 the background, bits 0 to 3 the foreground: Attr(20, 1) gives
// 0x80 | 0x10 | 4 = 0x94.
int Attr(int fg, int bg) { return ((fg & 16) ? 0x80 : 0) | ((bg & 7) << 4) | (fg & 15); }

void FillWithPattern(Console& console) {
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int col = 1; col <= Console::kColumns; ++col) {
      const int index = (row - 1) * Console::kColumns + (col - 1);
      // The steps 7 and 5 are odd, so each sequence runs through all 256 values before it repeats.
      const int attr = (index * 7) % 256;
      console.SetColor(ColorPairOf(static_cast<std::uint8_t>(attr)));
      console.Locate(row, col);
      console.PrintText(std::string(1, static_cast<char>((33 + index * 5) % 256)));
    }
  }
}

std::vector<Cell> Snapshot(const Console& console) {
  std::vector<Cell> cells;
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int col = 1; col <= Console::kColumns; ++col) {
      cells.push_back({static_cast<std::uint8_t>(console.ReadCellChar(row, col)),
                       static_cast<std::uint8_t>(console.ReadCellAttr(row, col))});
    }
  }
  return cells;
}

}  // namespace korvan::testing
