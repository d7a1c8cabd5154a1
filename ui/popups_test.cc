/*
 * Runs ShowPopup on scripted keys and compares the screen cell by cell with a snapshot taken
 * before. When the script runs out the call ends in ScriptExhausted, which lets a test look at a
 * popup that is still open; with ESC in the script it returns normally.
 */
#include "ui/popups.h"

#include <gtest/gtest.h>

#include "pc/code_page_437.h"
#include "screen/keys.h"
#include "testing/headless_backend.h"
#include "testing/screen_text.h"
#include "ui/markup.h"

namespace korvan {
namespace {

using testing::Snapshot;

// A 7 x 4 window of "#" in bright white on blue: centred at row 11, column 37.
const std::string kWindow = MarkupHeader(7, 4) + "|pb" + std::string(28, '#');
// The top is (25 + 2 - 4) / 2 = 11 and the left (80 + 2 - 7) / 2 = 37, both rounded down; four
// rows and seven columns from there end at 14 and 43.
constexpr int kTop = 11, kLeft = 37, kBottom = 14, kRight = 43;

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() : console_(backend_) {
    testing::FillWithPattern(console_);
    before_ = Snapshot(console_);
    console_.SetCursor(ShownAt(3, 3, 0, 7));
  }
  const Cell& Before(int row, int col) const { return before_[(row - 1) * 80 + (col - 1)]; }

  HeadlessBackend backend_;
  Console console_;
  std::vector<Cell> before_;
};

TEST_F(PopupTest, StaysCentredOverTheScreenUntilEsc) {
  for (const ScriptKey& key : std::initializer_list<ScriptKey>{keys::kEnter, keys::kSpace, keys::kF1, "q",
                                 keys::kAltX, keys::kCtrlS}) {
    backend_.AddKey(key);
  }
  EXPECT_THROW(ShowPopup(console_, kWindow), ScriptExhausted);
  const std::vector<Cell> shown = Snapshot(console_);
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int col = 1; col <= Console::kColumns; ++col) {
      const bool inside = row >= kTop && row <= kBottom && col >= kLeft && col <= kRight;
      const Cell window{'#', 0x1F};
      EXPECT_EQ(shown[(row - 1) * 80 + (col - 1)], inside ? window : Before(row, col))
          << row << "," << col;
    }
  }
  EXPECT_FALSE(console_.Cursor().visible);
}

TEST_F(PopupTest, EscPutsEveryCoveredCellBackInItsColors) {
  ASSERT_GE(Before(kTop, kLeft + 2).attr, 128);  // a blinking cell is covered
  backend_.AddKey("q");
  backend_.AddKey(keys::kEsc);
  backend_.AddKey("a");
  ShowPopup(console_, kWindow);
  EXPECT_EQ(Snapshot(console_), before_);
  EXPECT_EQ(backend_.KeysLeft(), 1u);
  EXPECT_FALSE(console_.Cursor().visible);
  // Putting the cells back ends with the bottom right one, whose colour the console then keeps.
  EXPECT_EQ(console_.CurrentAttr(), Before(kBottom, kRight).attr);
}

// Said as the box opens, while it waits for ESC: the words of each row,
// without the frame.
TEST_F(PopupTest, SaysTheWordsOfEachRowAsItOpens) {
  // The conversion makes each frame character one byte, so that a row is 14 bytes long, as the
  // header says.
  const std::string box =
      MarkupHeader(14, 3) + Utf8ToCp437("|pb╔════════════╗║ Ranges:  1 ║╚════════════╝");
  EXPECT_THROW(ShowPopup(console_, box), ScriptExhausted);
  EXPECT_EQ(backend_.Said(), std::vector<std::string>{"Ranges: 1"});
}

}  // namespace
}  // namespace korvan
