/*
 * Checks that code page 437 bytes and their glyphs convert both ways, and that a run repeats its
 * glyph the asked number of times.
 */
#include "screen/code_page_437.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(CodePage437, EveryByteButZeroComesBackFromItsGlyph) {
  for (int byte = 1; byte < 256; ++byte) {
    const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    // Stops the test here if a glyph has no byte, before the next line dereferences the result.
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
}

TEST(CodePage437, GlyphsOfThePanel) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xDC\xDF\xDB\xFE"), "╔═╗▄▀█■");
  EXPECT_EQ(Cp437ToUtf8("\x01\x7F\x81"), "☺⌂ü");
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

TEST(CodePage437, TypedUnicodeTurnsIntoBytesAndUnknownCharactersDrop) {
  EXPECT_EQ(Utf8ToCp437("ü"), "\x81");
  // The euro sign has no byte, so its neighbours close up.
  EXPECT_EQ(Utf8ToCp437("a€b"), "ab");
  EXPECT_EQ(Utf8ToCp437("░ß "), "\xB0\xE1 ");
}

TEST(CodePage437, RunsOfOneGlyph) {
  EXPECT_EQ(Cp437Run("═", 3), "\xCD\xCD\xCD");
  EXPECT_EQ(Cp437Run("─", 1), "\xC4");
  EXPECT_EQ(Cp437Run("═", 0), "");
}

}  // namespace
}  // namespace korvan
