/*
 * Prints markup texts on a headless console and reads back the characters, attributes, cursor and
 * current colour. The fixture first fills the screen with dots in a known colour, so a cell the
 * printer leaves alone can be told from one it writes. A table of one-row texts covers the codes;
 * the tests after it cover several rows, the full screen, centred lines and codes built from
 * colour pairs.
 */
#include "ui/markup.h"

#include <gtest/gtest.h>

#include "testing/headless_backend.h"
#include "testing/screen_text.h"

namespace korvan {
namespace {

using testing::Attr;
using testing::CellText;

// A screen of dots in light grey on blue, the console colour left at light
// grey on blue as well, so that untouched cells and unchanged colours show.
class MarkupTest : public ::testing::Test {
 protected:
  MarkupTest() : console_(backend_) {
    // Set before the dots are written, so that they carry this colour and it is still current when
    // a test starts.
    console_.SetColor({PcColor::kLightGrey, PcColor::kBlue});
    for (int row = 1; row <= Console::kRows; ++row) {
      console_.Locate(row, 1);
      console_.PrintText(std::string(Console::kColumns, '.'));
    }
  }
  // Prints a one-row text of `width` cells at row 3, column 5.
  void PrintRow(int width, const std::string& body) {
    PrintMarkup(console_, 3, 5, MarkupHeader(width, 1) + body);
  }
  int AttrAt(int col) const { return console_.ReadCellAttr(3, col); }

  HeadlessBackend backend_;
  Console console_;
};

// Cells are read one past the width, so a printer that runs over the right edge shows up. A short
// attrs list leaves the colours after it unchecked.
struct RowCase {
  const char* name;
  int width;
  std::string body;
  std::string cells;       // row 3 from column 5, width + 1 cells
  std::vector<int> attrs;  // attributes of the first cells
};

const int kStart = Attr(7, 1);  // the console colour when the call begins

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class MarkupRowTest : public MarkupTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(MarkupRowTest, FillsTheCells) {
  const RowCase& c = GetParam();
  PrintRow(c.width, c.body);
  EXPECT_EQ(CellText(console_, 3, 5, c.width + 1), c.cells);
  for (std::size_t i = 0; i < c.attrs.size(); ++i) {
    EXPECT_EQ(AttrAt(5 + static_cast<int>(i)), c.attrs[i]) << "cell " << i + 1;
  }
}

// A code needs two characters behind its bar: in "A|b" the bar is at 1, and 1 + 2 is not below the
// length 3, so it prints. In "|xa!!|xzQ" the first code sets black on black, the two marks are
// skipped, and Q lands in the third cell in that pair. The "\xFF" literal ends before "C" because
// the hex escape would take the C as another digit.
INSTANTIATE_TEST_SUITE_P(
    Codes, MarkupRowTest,
    ::testing::Values(
        RowCase{"CodeTakesNoCell", 2, "|obX", "X..", {Attr(14, 1), kStart}},
        RowCase{"BarAsLastCharacter", 3, "AB|", "AB|.", {kStart, kStart, kStart}},
        RowCase{"BarAsSecondToLast", 3, "A|b", "A|b.", {kStart, kStart, kStart}},
        RowCase{"CodeAfterCodeIsContent", 5, "|ob|pbX", "|pbX..",
                {Attr(14, 1), Attr(14, 1), Attr(14, 1), Attr(14, 1), kStart}},
        RowCase{"SkipAsFirstCodeSetsBlackOnBlack", 3, "|xa!!|xzQ", "..Q.",
                {kStart, kStart, Attr(0, 0)}},
        RowCase{"UnmatchedCodeResetsTheRememberedPair", 2, "A|zzB", "AB.", {kStart, Attr(0, 0)}},
        RowCase{"UnmatchedCodeKeepsColorsAndMode", 3, "|obA|xbB|zzC", "A...",
                {Attr(14, 1), Attr(0, 0), Attr(0, 0)}},
        RowCase{"UpperCaseBlinksAndSharesBackgrounds", 3, "|OeA|oEB|pzC", "ABC.",
                {Attr(30, 4), Attr(14, 4), Attr(15, 4)}},
        RowCase{"ForegroundOnlyLetterKeepsMode", 3, "|xcA|oiB|xzC", "..C.",
                {Attr(8, 0), Attr(8, 0), Attr(14, 0)}},
        RowCase{"ShadowAndBlankLeaveTheRememberedPair", 3, "|lbA|xcB|xqC", "A.C.",
                {Attr(11, 1), Attr(8, 0), Attr(11, 1)}},
        RowCase{"Character255LeavesTheCell", 3, "|pbA\xFF" "C", "A.C.",
                {Attr(15, 1), kStart, Attr(15, 1)}},
        RowCase{"SkipCoversTwoCells", 4, "|pbA|xaQQ|xzD", "A..D.",
                {Attr(15, 1), kStart, kStart, Attr(15, 1)}},
        RowCase{"ShortBodyLeavesTheRest", 4, "|pbAB", "AB...", {Attr(15, 1), Attr(15, 1), kStart}},
        RowCase{"ShortBodyEndsTheShadowToo", 3, "|xcQ", "....", {Attr(8, 0), kStart, kStart}},
        RowCase{"CodeAtTheEndOnlyColors", 3, "A|pb", "A...", {kStart, kStart}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// The body has no row separators: one position runs on through AB and CD, and E and F are dropped
// once the height is used up.
TEST_F(MarkupTest, RowsFollowEachOtherAndALongBodyIsCutOff) {
  PrintMarkup(console_, 10, 20, MarkupHeader(2, 2) + "ABCDEF");
  EXPECT_EQ(CellText(console_, 10, 20, 3), "AB.");
  EXPECT_EQ(CellText(console_, 11, 20, 3), "CD.");
  EXPECT_EQ(CellText(console_, 12, 19, 4), "....");
}

TEST_F(MarkupTest, CursorIsHiddenAndTheLastColorsStay) {
  console_.SetCursor(ShownAt(1, 1, 0, 7));
  // The second code sets the remembered yellow on blue again, then the shadow repaints its cell in
  // dark grey on black, the pair the console is left with.
  PrintRow(3, "|obA|xcB");
  EXPECT_FALSE(console_.Cursor().visible);
  EXPECT_EQ(console_.CurrentAttr(), Attr(8, 0));
}

TEST_F(MarkupTest, FullScreenReachesTheLastCellWithoutScrolling) {
  std::string body;
  for (int row = 1; row <= Console::kRows; ++row) {
    // The remainder keeps the letter within the backgrounds 'a' to 'h'. Row 25 gives 25 % 8 = 1,
    // so 'b', blue.
    body += "|p" + std::string(1, static_cast<char>('a' + row % 8));
    body += std::string(Console::kColumns, static_cast<char>('A' + row - 1));
  }
  PrintMarkup(console_, 1, 1, MarkupHeader(80, 25) + body);
  EXPECT_EQ(testing::RowText(console_, 1), std::string(80, 'A'));
  EXPECT_EQ(testing::RowText(console_, 25), std::string(80, 'Y'));
  EXPECT_EQ(console_.ReadCellAttr(25, 80), Attr(15, 25 % 8));
}

TEST_F(MarkupTest, CenterPrintStartsWhereTheTextIsCentred) {
  // The start is (80 + 2 - length) / 2 rounded down: 53 characters give 29 / 2 = 14, with 13 dots
  // before them and 14 after.
  const std::pair<int, int> lengthToColumn[] = {{80, 1},  {79, 1},  {53, 14}, {52, 15},
                                                {18, 32}, {11, 35}, {0, 41}};
  for (const auto& [length, column] : lengthToColumn) {
    CenterPrint(console_, 7, std::string(length, '#'));
    EXPECT_EQ(testing::RowText(console_, 7), std::string(column - 1, '.') +
                                                 std::string(length, '#') +
                                                 std::string(81 - column - length, '.'))
        << length;
    // Wipes the row back to dots, since the texts get shorter and would leave marks of the longer
    // one.
    CenterPrint(console_, 7, std::string(80, '.'));
  }
}

TEST_F(MarkupTest, CenterPrintEndsAtTheStartOfTheNextRowKeepingTheCursorShape) {
  console_.SetCursor(ShownAt(1, 1, 5, 7));
  CenterPrint(console_, 7, "KORVAN Help");
  EXPECT_EQ(console_.Cursor(), (TextCursor{8, 1, true, 5, 7}));
  EXPECT_EQ(console_.ReadCellAttr(7, 35), kStart);
}

// The code built for a colour pair paints in that pair, for every pair the
// codes can name: the letters follow the screen's own colour numbers.
TEST_F(MarkupTest, ColorCodePaintsItsPair) {
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      for (bool blinking : {false, true}) {
        const ColorPair pair{static_cast<PcColor>(fg), static_cast<PcColor>(bg), blinking};
        PrintRow(1, ColorCode(pair) + "X");
        // Blinking counts as 16 added to the foreground number. The same cell is painted again for
        // the next pair, so no refill is needed between them.
        ASSERT_EQ(AttrAt(5), Attr(fg + (blinking ? 16 : 0), bg)) << ColorCode(pair);
      }
    }
  }
  EXPECT_EQ(ColorCode({PcColor::kYellow, PcColor::kBlue}), "|ob");
  EXPECT_EQ(ColorCode({PcColor::kYellow, PcColor::kRed, true}), "|Oe");
}

}  // namespace
}  // namespace korvan
