// Reading the console back in tests: cells as UTF-8 text, rows as one picture.
#pragma once

#include <string>

#include "console/code_page_437.h"
#include "console/console.h"
#include "panel/led_font.h"

namespace korvan {

// Columns `from` to `to` of `row`, as the user sees them.
inline std::string ScreenText(const Console& console, int row, int from, int to) {
  std::string bytes;
  for (int col = from; col <= to; ++col) bytes += static_cast<char>(console.ReadCellChar(row, col));
  return Cp437ToUtf8(bytes);
}

// Rows `top` to `bottom` of columns `from` to `to`, each row followed by a line end.
inline std::string ScreenPicture(const Console& console, int top, int bottom, int from, int to) {
  std::string picture;
  for (int row = top; row <= bottom; ++row) picture += ScreenText(console, row, from, to) + "\n";
  return picture;
}

inline int Attr(int fg, int bg) { return bg << 4 | fg; }

// What the LED window shows, as "146.0000": a digit where a glyph of `font`
// stands, a blank where the position is dark, "?" for anything else.
inline std::string LedReading(const Console& console, const LedFont& font) {
  auto read = [&](int col) {
    std::string cells;
    for (int row = 14; row <= 17; ++row) {
      for (int c = col; c < col + 5; ++c) cells += static_cast<char>(console.ReadCellChar(row, c));
    }
    if (cells == std::string(20, ' ')) return ' ';
    for (int digit = 0; digit < 10; ++digit) {
      if (cells == font[digit]) return static_cast<char>('0' + digit);
    }
    return '?';
  };
  std::string reading;
  for (int col : {15, 22, 29}) reading += read(col);
  reading += console.ReadCellChar(17, 37) == 0xDF ? '.' : '?';
  for (int col : {41, 48, 55, 62}) reading += read(col);
  return reading;
}

}  // namespace korvan
