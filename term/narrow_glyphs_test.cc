/*
 * Checks NarrowGlyphFor over all 256 byte values, then by glyph: the literals are UTF-8 and go
 * through Utf8ToCp437 first, since the function takes code page 437 bytes.
 */
#include "term/narrow_glyphs.h"

#include <gtest/gtest.h>

#include "pc/code_page_437.h"

namespace korvan {
namespace {

TEST(NarrowGlyphs, EveryByteHasAPrintableAsciiStandIn) {
  for (int b = 0; b < 256; ++b) {
    const char ascii = NarrowGlyphFor(static_cast<std::uint8_t>(b)).ascii;
    EXPECT_TRUE(ascii >= 32 && ascii <= 126) << b;
  }
  // 127 is left out because it is not printable and becomes '^'.
  for (int b = 32; b < 127; ++b) EXPECT_EQ(NarrowGlyphFor(static_cast<std::uint8_t>(b)).ascii, b);
}

TEST(NarrowGlyphs, BoxDrawingTakesTheLineOfItsShape) {
  struct Shape {
    const char* glyphs;
    char line;
  };
  const Shape shapes[] = {
      {"┌╔╒╓", 'l'}, {"┐╗╕╖", 'k'}, {"└╚╘╙", 'm'}, {"┘╝╛╜", 'j'},
      {"─═", 'q'},   {"│║", 'x'},   {"├╠╞╟", 't'}, {"┤╣╡╢", 'u'},
      {"┬╦╤╥", 'w'}, {"┴╩╧╨", 'v'}, {"┼╬╪╫", 'n'}, {"░▒▓", 'a'},
      {"█▄▌▐▀■", '0'},
  };
  int count = 0;
  for (const Shape& shape : shapes) {
    for (char b : Utf8ToCp437(shape.glyphs)) {
      EXPECT_EQ(NarrowGlyphFor(static_cast<std::uint8_t>(b)).lineDrawing, shape.line)
          << Cp437ToUtf8(std::string(1, b));
      ++count;
    }
  }
  // 40 line glyphs, 3 shades and 6 blocks: a glyph lost in the conversion would otherwise go
  // untested unnoticed.
  EXPECT_EQ(count, 40 + 3 + 6);
}

TEST(NarrowGlyphs, LettersKeepTheirBaseLetter) {
  const std::string accented = Utf8ToCp437("ÇüéâÄÅÉæÖÜáíóúñÑ");
  std::string ascii;
  for (char b : accented) ascii += NarrowGlyphFor(static_cast<std::uint8_t>(b)).ascii;
  EXPECT_EQ(ascii, "CueaAAEaOUaiounN");
  // 0 means no line-drawing key, so a plain letter is shown from its ascii field.
  EXPECT_EQ(NarrowGlyphFor('A').lineDrawing, 0);
}

}  // namespace
}  // namespace korvan
