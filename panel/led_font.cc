#include "panel/led_font.h"

namespace korvan {
namespace {

// The glyph rows of the digits 0 to 9, top to bottom, in code page 437:
// "\xDC" lower half block, "\xDF" upper half block, "\xDB" full block.
constexpr const char* kGlyphRows[10][4] = {
    {"\xDC\xDF\xDF\xDF\xDC", "\xDF   \xDF", "\xDB   \xDB", " \xDF\xDF\xDF "},
    {"    \xDC", "    \xDF", "    \xDB", "     "},
    {" \xDF\xDF\xDF\xDC", " \xDC\xDC\xDC\xDF", "\xDB    ", " \xDF\xDF\xDF "},
    {" \xDF\xDF\xDF\xDC", " \xDC\xDC\xDC\xDF", "    \xDB", " \xDF\xDF\xDF "},
    {"\xDC   \xDC", "\xDF\xDC\xDC\xDC\xDF", "    \xDB", "     "},
    {"\xDC\xDF\xDF\xDF ", "\xDF\xDC\xDC\xDC ", "    \xDB", " \xDF\xDF\xDF "},
    {"\xDC\xDF\xDF\xDF ", "\xDF\xDC\xDC\xDC ", "\xDB   \xDB", " \xDF\xDF\xDF "},
    {" \xDF\xDF\xDF\xDC", "    \xDF", "    \xDB", "     "},
    {"\xDC\xDF\xDF\xDF\xDC", "\xDF\xDC\xDC\xDC\xDF", "\xDB   \xDB", " \xDF\xDF\xDF "},
    {"\xDC\xDF\xDF\xDF\xDC", "\xDF\xDC\xDC\xDC\xDF", "    \xDB", " \xDF\xDF\xDF "},
};

}  // namespace

LedFont MakeLedFont() {
  LedFont font;
  for (int digit = 0; digit < 10; ++digit) {
    for (const char* row : kGlyphRows[digit]) font[digit] += row;
  }
  return font;
}

}  // namespace korvan
