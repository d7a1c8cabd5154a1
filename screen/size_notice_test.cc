/*
 * Compares the notice's lines, with their places and cuts, against values worked out by hand for
 * several window sizes. The table uses one needed size and no quitting hint; the tests after it
 * vary those two.
 */
#include "screen/size_notice.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

// A window's size and the lines expected in it when 80 x 24 is needed.
struct NoticeCase {
  int columns, rows;
  std::vector<NoticeLine> lines;
};

TEST(SizeNoticeTest, NamesBothSizesCentredInTheWindowAndCutToIt) {
  const NoticeCase cases[] = {
      {60, 20, {{8, 19, "KORVAN needs a window"}, {9, 20, "of at least 80 x 24"},
                {10, 19, "(this one is 60 x 20)"}}},
      {79, 25, {{11, 29, "KORVAN needs a window"}, {12, 30, "of at least 80 x 24"},
                {13, 29, "(this one is 79 x 25)"}}},
      // Narrower than the text: from the left edge, cut at the right one.
      {10, 2, {{0, 0, "KORVAN nee"}, {1, 0, "of at leas"}}},
      {30, 1, {{0, 4, "KORVAN needs a window"}}},
      {80, 0, {}},
  };
  // At 60 x 20, for instance, the 21 characters of the first line start at (60 - 21) / 2 = 19; a
  // window without rows gets no lines.
  for (const NoticeCase& c : cases) {
    const std::vector<NoticeLine> lines = SizeNoticeLines(c.columns, c.rows, 80, 24);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same count.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.columns << " x " << c.rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].row, c.lines[i].row) << c.columns << " x " << c.rows << " line " << i;
      EXPECT_EQ(lines[i].col, c.lines[i].col) << c.columns << " x " << c.rows << " line " << i;
      EXPECT_EQ(lines[i].text, c.lines[i].text) << c.columns << " x " << c.rows;
    }
  }
}

TEST(SizeNoticeTest, SaysWhatThePlatformNeeds) {
  // Index 1 is the line that names the needed size.
  EXPECT_EQ(SizeNoticeLines(70, 20, 80, 25)[1].text, "of at least 80 x 25");
}

TEST(SizeNoticeTest, HowToQuitStandsBelow) {
  const std::vector<NoticeLine> lines = SizeNoticeLines(60, 20, 68, 21, "ALT+X quits");
  ASSERT_EQ(lines.size(), 4u);
  // The fourth line moves the block's centre: (20 - 4) / 2 = 8, so the hint lands on row 11, at
  // column (60 - 11) / 2 = 24.
  EXPECT_EQ(lines[0].row, 8);
  EXPECT_EQ(lines[3].row, 11);
  EXPECT_EQ(lines[3].col, 24);
  EXPECT_EQ(lines[3].text, "ALT+X quits");
}

}  // namespace
}  // namespace korvan
