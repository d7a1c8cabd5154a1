// Reading the console back in the channel tests.
#pragma once

#include <string>
#include <vector>

#include "console/code_page_437.h"
#include "console/console.h"

namespace korvan::test {

// `length` cells of a row from `col` on, as UTF-8.
inline std::string ScreenText(const Console& console, int row, int col, int length) {
  std::string bytes;
  for (int c = col; c < col + length; ++c) bytes += static_cast<char>(console.ReadCellChar(row, c));
  return Cp437ToUtf8(bytes);
}

inline std::vector<Cell> Snapshot(const Console& console) {
  std::vector<Cell> cells;
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int col = 1; col <= Console::kColumns; ++col) {
      cells.push_back({static_cast<std::uint8_t>(console.ReadCellChar(row, col)),
                       static_cast<std::uint8_t>(console.ReadCellAttr(row, col))});
    }
  }
  return cells;
}

// A screen on which every cell differs from its neighbours in character and
// colour, blinking cells included, so that a restore must be exact to match.
inline void FillWithPattern(Console& console) {
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int col = 1; col <= Console::kColumns; ++col) {
      const int n = row * Console::kColumns + col;
      console.SetColor(n % 32, n / 32 % 8);
      console.Locate(row, col);
      console.PrintText(std::string(1, static_cast<char>(33 + n % 220)));
    }
  }
}

}  // namespace korvan::test
