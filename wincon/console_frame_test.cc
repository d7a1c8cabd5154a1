/*
 * Checks how PC cells become console cells, which rectangle a frame reports for redrawing, and
 * what the row text, cursor sizes and size notice come to. Put counts rows and columns from 1, At
 * and the rectangles from 0, so expected coordinates lie one below those put. TakeChanged also
 * forgets what it reports, so the order of calls within a test matters.
 */
#include "wincon/console_frame.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(ConsoleCellTest, GlyphsOfThePcCharacterSetAndColorsWithoutBlinking) {
  EXPECT_EQ(ConsoleCellFor('A', 0x1F), (ConsoleCell{u'A', 0x1F}));
  EXPECT_EQ(ConsoleCellFor(0xC9, 0x4E), (ConsoleCell{u'\u2554', 0x4E}));  // ╔ yellow on red
  EXPECT_EQ(ConsoleCellFor(0xDB, 0x70), (ConsoleCell{u'\u2588', 0x70}));
  EXPECT_EQ(ConsoleCellFor(0x0D, 0x07), (ConsoleCell{u'\u266A', 0x07}));
  EXPECT_EQ(ConsoleCellFor(0x00, 0x07), (ConsoleCell{u' ', 0x07}));
  // Blinking yellow on blue keeps its blue background.
  EXPECT_EQ(ConsoleCellFor('*', 0x9E), (ConsoleCell{u'*', 0x1E}));
}

class ConsoleFrameTest : public ::testing::Test {
 protected:
  // A new frame counts as wholly changed; unless that is taken here, the first rectangle in a test
  // would be the whole screen.
  ConsoleFrameTest() { frame_.TakeChanged(); }
  ConsoleFrame frame_;
};

TEST_F(ConsoleFrameTest, AFreshFrameIsAllChanged) {
  ConsoleFrame fresh;
  EXPECT_EQ(fresh.TakeChanged(), (CellRectangle{0, 0, 24, 79}));
  EXPECT_EQ(fresh.TakeChanged(), std::nullopt);
}

TEST_F(ConsoleFrameTest, TheChangedRectangleSpansTheChangedCellsOnly) {
  frame_.Put(3, 10, 'x', 0x07);
  EXPECT_EQ(frame_.TakeChanged(), (CellRectangle{2, 9, 2, 9}));
  // No single cell sets all four edges: '2' gives the top and right, '1' the bottom, '3' the left.
  frame_.Put(18, 40, '1', 0x0E);
  frame_.Put(5, 60, '2', 0x0E);
  frame_.Put(7, 20, '3', 0x0E);
  EXPECT_EQ(frame_.TakeChanged(), (CellRectangle{4, 19, 17, 59}));
  EXPECT_EQ(frame_.At(17, 39), (ConsoleCell{u'1', 0x0E}));
  EXPECT_EQ(frame_.TakeChanged(), std::nullopt);
}

TEST_F(ConsoleFrameTest, CellsWrittenAsTheyStandOrOffTheScreenChangeNothing) {
  frame_.Put(1, 1, ' ', 0x07);
  frame_.Put(2, 2, 'x', 0x8E);
  // Clears the change left by the 'x', so that the puts below are judged alone.
  frame_.TakeChanged();
  frame_.Put(2, 2, 'x', 0x0E);  // the same once blinking is left out
  frame_.Put(0, 5, 'x', 0x07);
  frame_.Put(26, 5, 'x', 0x07);
  frame_.Put(5, 81, 'x', 0x07);
  EXPECT_EQ(frame_.TakeChanged(), std::nullopt);
  frame_.MarkAllChanged();
  EXPECT_EQ(frame_.TakeChanged(), (CellRectangle{0, 0, 24, 79}));
}

TEST_F(ConsoleFrameTest, RowsTextEndsEachRowAfterItsLastGlyph) {
  frame_.Put(1, 3, 'K', 0x0E);
  frame_.Put(1, 4, 0xC4, 0x0F);
  frame_.Put(3, 80, '!', 0x07);
  // The blank second row still gives its CR LF, and blanks before a glyph are kept.
  EXPECT_EQ(frame_.RowsText(3), u"  K\u2500\r\n\r\n" + std::u16string(79, u' ') + u"!\r\n");
  EXPECT_EQ(frame_.RowsText(0), u"");
}

TEST(CursorSizeTest, ScanLinesAsAShareOfTheCell) {
  EXPECT_EQ(CursorSizePercent(0, 7), 100);  // overwrite: the whole cell
  // Three of eight lines are 37.5 percent, rounded up.
  EXPECT_EQ(CursorSizePercent(5, 7), 38);   // insert: the lower three lines
  EXPECT_EQ(CursorSizePercent(6, 7), 25);
  EXPECT_EQ(CursorSizePercent(7, 7), 13);
  EXPECT_EQ(CursorSizePercent(6, 1), 50);  // wraps round the bottom
  EXPECT_EQ(CursorSizePercent(-3, 12), 100);
}

TEST(SizeNoticeCellsTest, TheNoticeInTheMiddleOfABlankWindow) {
  const std::vector<ConsoleCell> cells = SizeNoticeCells(40, 10);
  ASSERT_EQ(cells.size(), 400u);
  std::u16string row3, row4, row5;
  for (int col = 0; col < 40; ++col) {
    row3 += cells[3 * 40 + col].glyph;
    row4 += cells[4 * 40 + col].glyph;
    row5 += cells[5 * 40 + col].glyph;
  }
  // 21 characters leave 19 blanks; the odd one goes to the right.
  EXPECT_EQ(row3, u"         KORVAN needs a window          ");
  EXPECT_EQ(row4, u"          of at least 80 x 25           ");
  EXPECT_EQ(row5, u"         (this one is 40 x 10)          ");
  for (const ConsoleCell& cell : cells) EXPECT_EQ(cell.attributes, 0x07);
  EXPECT_EQ(cells[0].glyph, u' ');
  EXPECT_TRUE(SizeNoticeCells(0, 0).empty());
}

}  // namespace
}  // namespace korvan
