/*
 * Feeds cursors inside, on and beyond the screen's edges through the clamp and compares the
 * results part by part, so that a failure names both the case and the part that went wrong.
 */
#include "screen/text_cursor.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

// Parts already in range must come back unchanged: row 26 becomes 25 while column 40 stays. Scan
// lines -1 and -2 both end at 0, and 8 and 12 both at 7.
TEST(TextCursorTest, OnScreenMovesEachPartToTheNearestValueTheScreenHas) {
  const struct {
    const char* what;
    TextCursor asked;
    TextCursor onScreen;
  } cases[] = {
      {"inside", {12, 40, true, 5, 7}, {12, 40, true, 5, 7}},
      {"the corners", {25, 80, false, 0, 7}, {25, 80, false, 0, 7}},
      {"above the first row", {0, 40, true, 6, 7}, {1, 40, true, 6, 7}},
      {"below the last row", {26, 40, true, 6, 7}, {25, 40, true, 6, 7}},
      {"left of the first column", {12, -3, true, 6, 7}, {12, 1, true, 6, 7}},
      {"right of the last column", {12, 81, true, 6, 7}, {12, 80, true, 6, 7}},
      {"lines above the cell", {12, 40, true, -1, -2}, {12, 40, true, 0, 0}},
      {"lines below the cell", {12, 40, false, 8, 12}, {12, 40, false, 7, 7}},
  };
  for (const auto& c : cases) {
    const TextCursor cursor = OnScreen(c.asked);
    EXPECT_EQ(cursor.row, c.onScreen.row) << c.what;
    EXPECT_EQ(cursor.col, c.onScreen.col) << c.what;
    // Visibility has no range; hidden and shown cursors alike must keep theirs.
    EXPECT_EQ(cursor.visible, c.onScreen.visible) << c.what;
    EXPECT_EQ(cursor.startLine, c.onScreen.startLine) << c.what;
    EXPECT_EQ(cursor.stopLine, c.onScreen.stopLine) << c.what;
  }
}

}  // namespace
}  // namespace korvan
