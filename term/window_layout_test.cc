#include "term/window_layout.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

struct LayoutCase {
  int rows, columns;
  bool firstRowBlank;
  WindowLayout layout;
};

TEST(WindowLayout, ScreenStandsCentredOrLosesOneRowAt24) {
  const LayoutCase cases[] = {
      {25, 80, true, {true, 0, 0, 1, 25}},
      {25, 80, false, {true, 0, 0, 1, 25}},
      {30, 100, true, {true, 2, 10, 1, 25}},
      {26, 81, true, {true, 0, 0, 1, 25}},
      {24, 80, true, {true, 0, 0, 2, 25}},   // the blank row 1 stays out
      {24, 80, false, {true, 0, 0, 1, 24}},  // else row 25
      {24, 120, false, {true, 0, 20, 1, 24}},
      {23, 80, true, {}},
      {25, 79, true, {}},
      {0, 0, true, {}},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(LayoutFor(c.rows, c.columns, c.firstRowBlank), c.layout)
        << c.columns << " x " << c.rows << " blank " << c.firstRowBlank;
  }
}

TEST(WindowLayout, RowsAndColumnsOfTheWindow) {
  const WindowLayout centred = LayoutFor(30, 100, true);
  EXPECT_EQ(centred.WindowRow(1), 2);
  EXPECT_EQ(centred.WindowColumn(80), 89);
  const WindowLayout withoutFirst = LayoutFor(24, 80, true);
  EXPECT_FALSE(withoutFirst.Shows(1));
  EXPECT_TRUE(withoutFirst.Shows(25));
  EXPECT_EQ(withoutFirst.WindowRow(2), 0);
  EXPECT_EQ(withoutFirst.WindowRow(25), 23);
  const WindowLayout withoutLast = LayoutFor(24, 80, false);
  EXPECT_FALSE(withoutLast.Shows(25));
  EXPECT_EQ(withoutLast.WindowRow(1), 0);
  EXPECT_FALSE(LayoutFor(10, 10, true).Shows(5));
}

struct CellCase {
  WindowLayout layout;
  int windowRow, windowColumn;
  std::optional<ScreenCell> cell;
};

TEST(WindowLayout, ScreenCellAtUndoesWindowRowAndColumn) {
  const WindowLayout centred = LayoutFor(30, 100, true);
  const WindowLayout withoutFirst = LayoutFor(24, 80, true);
  const WindowLayout withoutLast = LayoutFor(24, 80, false);
  const CellCase cases[] = {
      {LayoutFor(25, 80, true), 0, 0, ScreenCell{1, 1}},
      {LayoutFor(25, 80, true), 24, 79, ScreenCell{25, 80}},
      {centred, 2, 10, ScreenCell{1, 1}},
      {centred, 26, 89, ScreenCell{25, 80}},
      {centred, 1, 10, std::nullopt},   // the black above
      {centred, 27, 50, std::nullopt},  // and below
      {centred, 10, 9, std::nullopt},   // left of it
      {centred, 10, 90, std::nullopt},  // right of it
      {withoutFirst, 0, 0, ScreenCell{2, 1}},
      {withoutFirst, 23, 79, ScreenCell{25, 80}},
      {withoutLast, 0, 0, ScreenCell{1, 1}},
      {withoutLast, 23, 79, ScreenCell{24, 80}},
      {withoutLast, 24, 0, std::nullopt},
      {LayoutFor(20, 60, true), 5, 5, std::nullopt},  // the notice
  };
  for (const CellCase& c : cases) {
    EXPECT_EQ(c.layout.ScreenCellAt(c.windowRow, c.windowColumn), c.cell)
        << "top " << c.layout.top << " left " << c.layout.left << " rows " << c.layout.firstRow
        << "-" << c.layout.lastRow << " at " << c.windowRow << ", " << c.windowColumn;
  }
}

}  // namespace
}  // namespace korvan
