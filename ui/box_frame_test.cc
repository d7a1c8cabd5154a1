#include "ui/box_frame.h"

#include <gtest/gtest.h>

#include "pc/code_page_437.h"
#include "testing/headless_backend.h"
#include "testing/screen_text.h"
#include "ui/markup.h"

namespace korvan {
namespace {

using enum PcColor;
using testing::Attr;

constexpr ColorPair kFrame{kYellow, kBlue};

std::vector<std::string> Rows(const BoxStyle& style, const std::vector<BoxLine>& lines) {
  std::vector<std::string> rows = MarkupRows(BoxText(style, lines));
  for (std::string& row : rows) row = Cp437ToUtf8(row);
  return rows;
}

// Codes take no room: each line is filled to the text width by its cells.
TEST(BoxFrameTest, LaysEachKindOfLineAcrossTheTextWidth) {
  const BoxStyle style{kFrame, 10, false, false};
  EXPECT_EQ(Rows(style, {BoxLine::Text("|pbab|obc"), BoxLine::Centred("|lbmid"),
                         BoxLine::Text("|pbL", "|obR"), BoxLine::SingleSeparator(),
                         BoxLine::DoubleSeparator(), BoxLine::Rule(kFrame)}),
            (std::vector<std::string>{
                " ╔══════════════╗ ",
                " ║  abc         ║ ",
                " ║     mid      ║ ",
                " ║  L        R  ║ ",
                " ╟──────────────╢ ",
                " ╠══════════════╣ ",
                " ║  ──────────  ║ ",
                " ╚══════════════╝ ",
            }));
}

// The blanks behind a line take the text's last colours or the frame's, and
// the shadow lies two columns right and one row under the box.
TEST(BoxFrameTest, FillsInTheChosenColorsAndCastsTheShadow) {
  HeadlessBackend backend;
  Console console(backend);
  const std::vector<BoxLine> lines = {BoxLine::Text("|pbab")};
  PrintMarkup(console, 1, 1, BoxText({kFrame, 4, true, false}, lines));
  EXPECT_EQ(console.ReadCellAttr(2, 7), Attr(15, 1)) << "a blank behind the text, white";
  EXPECT_EQ(console.ReadCellAttr(2, 11), Attr(14, 1)) << "the frame, yellow";
  PrintMarkup(console, 5, 1, BoxText({kFrame, 4, false, true}, lines));
  EXPECT_EQ(console.ReadCellAttr(6, 7), Attr(14, 1)) << "a blank behind the text, yellow";
  const int shadow = Attr(8, 0);
  EXPECT_NE(console.ReadCellAttr(5, 13), shadow) << "none beside the top row";
  EXPECT_EQ(console.ReadCellAttr(6, 13), shadow);
  EXPECT_EQ(console.ReadCellAttr(8, 3), shadow);
  EXPECT_NE(console.ReadCellAttr(8, 2), shadow) << "none under the first two columns";
}

}  // namespace
}  // namespace korvan
