/*
 * Turns the top rows of the screen's cells into lines of text, coloured by the style changes
 * between neighbouring cells.
 */
#include "term/kept_screen.h"

#include <algorithm>
#include <optional>

#include "pc/code_page_437.h"
#include "term/graphic_rendition.h"
#include "term/narrow_glyphs.h"

namespace korvan {
namespace {

bool IsBlank(std::uint8_t b) { return b == 0 || b == ' ' || b == 255; }

}  // namespace

std::string KeptScreenText(const ScreenCells& cells, int rows, bool utf8, ColorDepth depth) {
  std::string text;
  for (int row = 0; row < std::clamp(rows, 0, Console::kRows); ++row) {
    const Cell* first = &cells[row * Console::kColumns];
    // Only the character counts here, so trailing blanks are cut even where their background is
    // coloured.
    int width = Console::kColumns;
    while (width > 0 && IsBlank(first[width - 1].ch)) --width;
    // Starting from the plain style instead of nullopt avoids a reset at the start of each line;
    // the change back after the last cell keeps this true for the next.
    std::optional<TerminalStyle> style = PlainStyle();
    for (int col = 0; col < width; ++col) {
      const TerminalStyle wanted = StyleForAttribute(first[col].attr, depth);
      text += SelectGraphicRendition(style, wanted);
      style = wanted;
      const std::uint8_t b = first[col].ch;
      if (utf8) {
        text += IsBlank(b) ? " " : EncodeUtf8(Cp437ToUnicode(b));
      } else {
        text += NarrowGlyphFor(b).ascii;
      }
    }
    text += SelectGraphicRendition(style, PlainStyle());
    text += '\n';
  }
  return text;
}

}  // namespace korvan
