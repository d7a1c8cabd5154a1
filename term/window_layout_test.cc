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

}  // namespace
}  // namespace korvan
