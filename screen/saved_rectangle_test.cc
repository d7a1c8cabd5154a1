/*
 * Fills the screen with a pattern, overwrites it while a SavedRectangle is alive, and compares
 * snapshots once the scope has ended, both normally and by an exception.
 */
#include "screen/saved_rectangle.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/headless_backend.h"
#include "testing/screen_text.h"

namespace korvan {
namespace {

using testing::Snapshot;

class SavedRectangleTest : public ::testing::Test {
 protected:
  SavedRectangleTest() : console_(backend_) { testing::FillWithPattern(console_); }
  HeadlessBackend backend_;
  Console console_;
};

TEST_F(SavedRectangleTest, WholeScreenComesBackBlinkingCellsAndLastCellIncluded) {
  const std::vector<Cell> before = Snapshot(console_);
  {
    const SavedRectangle saved(console_, 1, 1, 25, 80);
    console_.SetColor({PcColor::kWhite, PcColor::kRed});
    console_.ClearScreen();
  }
  EXPECT_EQ(Snapshot(console_), before);
  // The restore sets the colours cell by cell, so those of the last cell remain, and it hides the
  // cursor for each row.
  EXPECT_EQ(console_.CurrentAttr(), before.back().attr);
  EXPECT_FALSE(console_.Cursor().visible);
}

TEST_F(SavedRectangleTest, RestoreWritesOnlyItsOwnCells) {
  const std::vector<Cell> pattern = Snapshot(console_);
  {
    // Top 7, left 8, height 2 and width 3 cover rows 7 to 8 and columns 8 to 10.
    const SavedRectangle saved(console_, 7, 8, 2, 3);
    console_.SetColor({PcColor::kWhite, PcColor::kRed});
    console_.ClearScreen();
  }
  const std::vector<Cell> after = Snapshot(console_);
  // White on red is 4 << 4 | 15 = 0x4F, which ClearScreen left outside the rectangle.
  const Cell blank{' ', 0x4F};
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int col = 1; col <= Console::kColumns; ++col) {
      const std::size_t i = (row - 1) * Console::kColumns + (col - 1);
      const bool inside = row >= 7 && row <= 8 && col >= 8 && col <= 10;
      EXPECT_EQ(after[i], inside ? pattern[i] : blank) << row << "," << col;
    }
  }
}

TEST_F(SavedRectangleTest, AScopeLeftByAnExceptionLeavesTheScreenAsItStands) {
  try {
    const SavedRectangle saved(console_, 1, 1, 25, 80);
    console_.SetColor({PcColor::kWhite, PcColor::kRed});
    console_.ClearScreen();
    // Unwinding destroys the saved rectangle before the handler runs, with one more uncaught
    // exception than at its start, so it writes nothing back.
    throw std::runtime_error("the key script ran out");
  } catch (const std::runtime_error&) {
  }
  for (const Cell& cell : Snapshot(console_)) EXPECT_EQ(cell, (Cell{' ', 0x4F}));
}

}  // namespace
}  // namespace korvan
