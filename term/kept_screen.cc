#include "term/kept_screen.h"

#include <algorithm>

#include "screen/code_page_437.h"
#include "term/narrow_glyphs.h"

namespace korvan {
namespace {

bool IsBlank(std::uint8_t b) { return b == 0 || b == ' ' || b == 255; }

}  // namespace

std::string KeptScreenText(const ScreenCells& cells, int rows, bool utf8) {
  std::string text;
  for (int row = 0; row < std::clamp(rows, 0, Console::kRows); ++row) {
    const Cell* first = &cells[row * Console::kColumns];
    int width = Console::kColumns;
    while (width > 0 && IsBlank(first[width - 1].ch)) --width;
    for (int col = 0; col < width; ++col) {
      const std::uint8_t b = first[col].ch;
      if (utf8) {
        text += IsBlank(b) ? " " : EncodeUtf8(Cp437ToUnicode(b));
      } else {
        text += NarrowGlyphFor(b).ascii;
      }
    }
    text += '\n';
  }
  return text;
}

}  // namespace korvan
