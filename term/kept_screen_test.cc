#include "term/kept_screen.h"

#include <gtest/gtest.h>

#include "screen/code_page_437.h"

namespace korvan {
namespace {

void Put(ScreenCells& cells, int row, int col, std::string_view bytes) {
  for (char c : bytes) cells[(row - 1) * Console::kColumns + (col++ - 1)].ch = c;
}

TEST(KeptScreen, RowsAsTrimmedLines) {
  ScreenCells cells{};
  Put(cells, 1, 3, Utf8ToCp437("Thanks for using KORVAN ╔═╗"));
  Put(cells, 2, 80, "x");
  Put(cells, 4, 1, "not printed");
  EXPECT_EQ(KeptScreenText(cells, 3, true), "  Thanks for using KORVAN ╔═╗\n" +
                                                std::string(79, ' ') + "x\n\n");
  EXPECT_EQ(KeptScreenText(cells, 1, false), "  Thanks for using KORVAN +=+\n");
}

TEST(KeptScreen, BlankGlyphsCountAsBlanks) {
  ScreenCells cells{};
  Put(cells, 1, 1, std::string("a\0b\xff\xff\0", 6));
  EXPECT_EQ(KeptScreenText(cells, 1, true), "a b\n");
  EXPECT_EQ(KeptScreenText(cells, 0, true), "");
}

}  // namespace
}  // namespace korvan
