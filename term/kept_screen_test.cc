#include "term/kept_screen.h"

#include <gtest/gtest.h>

#include "pc/code_page_437.h"

namespace korvan {
namespace {

void Put(ScreenCells& cells, int row, int col, std::string_view bytes, std::uint8_t attr = 0x07) {
  for (char c : bytes) {
    cells[(row - 1) * Console::kColumns + (col++ - 1)] = {static_cast<std::uint8_t>(c), attr};
  }
}

// Without colours and in the plain style, the rows are plain text.
TEST(KeptScreen, RowsAsTrimmedLines) {
  ScreenCells cells{};
  Put(cells, 1, 3, Utf8ToCp437("Thanks for using KORVAN ╔═╗"));
  Put(cells, 2, 80, "x");
  Put(cells, 4, 1, "not printed");
  EXPECT_EQ(KeptScreenText(cells, {3}, true, ColorDepth::kNone),
            "  Thanks for using KORVAN ╔═╗\n" + std::string(79, ' ') + "x\n\n");
  EXPECT_EQ(KeptScreenText(cells, {1}, false, ColorDepth::kNone), "  Thanks for using KORVAN +=+\n");
}

TEST(KeptScreen, BlankGlyphsCountAsBlanks) {
  ScreenCells cells{};
  Put(cells, 1, 1, std::string("a\0b\xff\xff\0", 6));
  EXPECT_EQ(KeptScreenText(cells, {1}, true, ColorDepth::kNone), "a b\n");
  EXPECT_EQ(KeptScreenText(cells, {0}, true, ColorDepth::kNone), "");
}

// The credits keep their yellow title and white rule on black; the black of
// every line, the blank one too, reaches the window's right edge, so that
// the credits stand in one block on a terminal whose background is not
// black; and every line ends in the terminal's own colours.
TEST(KeptScreen, LinesKeepTheirColorsAndFillTheWidth) {
  ScreenCells cells;
  cells.fill(Cell{' ', 0x0F});
  Put(cells, 1, 3, "KORVAN", 0x0E);
  Put(cells, 2, 1, "\xC4\xC4", 0x0F);
  EXPECT_EQ(KeptScreenText(cells, {3}, true, ColorDepth::kSixteen),
            "\x1b[97;40m  \x1b[93mKORVAN\x1b[97m\x1b[K\x1b[39;49m\n"
            "\x1b[97;40m──\x1b[K\x1b[39;49m\n"
            "\x1b[97;40m\x1b[K\x1b[39;49m\n");
  EXPECT_EQ(KeptScreenText(cells, {1}, true, ColorDepth::kNone), "  \x1b[1mKORVAN\x1b[0m\n");
}

// In a window narrower than the screen (kitty's 71) no line wraps: a line
// moves left over its blanks, one wider than the window breaks after a
// word, a rule is cut.
TEST(KeptScreen, LinesFitANarrowWindow) {
  ScreenCells cells{};
  Put(cells, 1, 3, "fits");
  Put(cells, 2, 70, "moves");
  Put(cells, 3, 3, "two words");
  Put(cells, 4, 1, std::string(10, '\xC4'));
  EXPECT_EQ(KeptScreenText(cells, {4, 8}, true, ColorDepth::kNone),
            "  fits\n" "   moves\n" "two\n" "words\n" "────────\n");
}

}  // namespace
}  // namespace korvan
