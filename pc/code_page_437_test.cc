/*
 * Checks the conversions between code page 437 and Unicode in both directions, the marking of
 * broken UTF-8 and the runs of one glyph. The tests call the functions directly and share no
 * state.
 */
#include "pc/code_page_437.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(CodePage437, EveryByteButZeroComesBackFromItsGlyph) {
  // Starts at 1 because byte 0 shows as a blank, and a blank goes back to 32.
  for (int byte = 1; byte < 256; ++byte) {
    const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
}

TEST(CodePage437, GlyphsOfThePanel) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xDC\xDF\xDB\xFE"), "╔═╗▄▀█■");
  EXPECT_EQ(Cp437ToUtf8("\x01\x7F\x81"), "☺⌂ü");
  // The explicit length is needed: a plain literal would end at its NUL and convert nothing.
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

TEST(CodePage437, TypedUnicodeTurnsIntoBytesAndUnknownCharactersDrop) {
  EXPECT_EQ(Utf8ToCp437("ü"), "\x81");
  EXPECT_EQ(Utf8ToCp437("a€b"), "ab");
  EXPECT_EQ(Utf8ToCp437("░ß "), "\xB0\xE1 ");
}

TEST(CodePage437, DecodesUtf8AndMarksEveryBrokenByte) {
  struct Case {
    const char* what;
    std::string utf8;
    std::u32string decoded;
  };
  // Some literals are split because a hex escape takes in every hex digit that follows: "\x80" "b"
  // is two characters, while "\x80b" would be read as one escape.
  const Case cases[] = {
      {"ASCII", "Ab1", U"Ab1"},
      {"two, three and four bytes", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x93\xBB",
       U"\u00FC\u20AC\U0001F4FB"},
      {"stray continuation", "a\x80" "b", U"a\uFFFD" "b"},
      {"lead cut off by the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
      {"lead cut off by another character", "\xC3" "a", U"\uFFFD" "a"},
      {"overlong", "\xC0\xAF\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"Latin-1 byte", "S\xFC" "d", U"S\uFFFD" "d"},
  };
  for (const Case& c : cases) {
    // Puts the case's name into a failure message, since all cases share one EXPECT line.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeUtf8(c.utf8), c.decoded);
  }
}

TEST(CodePage437, RunsOfOneGlyph) {
  EXPECT_EQ(Cp437Run("═", 3), "\xCD\xCD\xCD");
  EXPECT_EQ(Cp437Run("─", 1), "\xC4");
  EXPECT_EQ(Cp437Run("═", 0), "");
}

}  // namespace
}  // namespace korvan
