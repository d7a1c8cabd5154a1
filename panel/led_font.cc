#include "panel/led_font.h"

#include "pc/code_page_437.h"

namespace korvan {
namespace {

// The glyph rows of the digits 0 to 9, top to bottom, built of the lower
// half block, the upper half block and the full block.
constexpr const char* kGlyphRows[10][4] = {
    {"▄▀▀▀▄", "▀   ▀", "█   █", " ▀▀▀ "},
    {"    ▄", "    ▀", "    █", "     "},
    {" ▀▀▀▄", " ▄▄▄▀", "█    ", " ▀▀▀ "},
    {" ▀▀▀▄", " ▄▄▄▀", "    █", " ▀▀▀ "},
    {"▄   ▄", "▀▄▄▄▀", "    █", "     "},
    {"▄▀▀▀ ", "▀▄▄▄ ", "    █", " ▀▀▀ "},
    {"▄▀▀▀ ", "▀▄▄▄ ", "█   █", " ▀▀▀ "},
    {" ▀▀▀▄", "    ▀", "    █", "     "},
    {"▄▀▀▀▄", "▀▄▄▄▀", "█   █", " ▀▀▀ "},
    {"▄▀▀▀▄", "▀▄▄▄▀", "    █", " ▀▀▀ "},
};

}  // namespace

LedFont MakeLedFont() {
  LedFont font;
  for (int digit = 0; digit < 10; ++digit) {
    for (const char* row : kGlyphRows[digit]) font[digit] += Utf8ToCp437(row);
  }
  return font;
}

}  // namespace korvan
