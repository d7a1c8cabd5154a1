/*
 * Opens the viewer on a headless console filled with a pattern, feeds it scripted keys and
 * compares the screen cell by cell, glyphs and color attributes alike. To look at an open table,
 * the script runs out while the viewer polls for its next key; the ScriptExhausted thrown there
 * ends the call, and the table is read off the console. To check closing, the script ends in ESC
 * or ALT+X and the returned ModeExit is compared. The positions are written out as numbers, so a
 * change to the viewer's layout has to be repeated here.
 */
#include "views/viewer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "screen/keys.h"
#include "testing/headless_backend.h"
#include "testing/screen_text.h"

namespace korvan {
namespace {

using testing::CellText;
using testing::Snapshot;

// Attribute bytes hold the background in the high digit and the foreground in the low one: 0x1E is
// yellow (E) on blue (1). The frame and the even rows share this value, so only odd rows can show
// where one ends and the other begins.
constexpr int kFrame = 0x1E;    // yellow on blue
constexpr int kHeading = 0x1B;  // light cyan on blue
constexpr int kOddRow = 0x1F;   // white on blue
constexpr int kEvenRow = 0x1E;  // yellow on blue
constexpr int kShadow = 0x0F;   // white on black
constexpr int kGrey = 0x70;     // black on light grey

// Takes a string because a frame glyph such as "═" is several bytes in UTF-8, which std::string(n,
// ch) cannot repeat.
std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

std::string Blanks(int n) { return std::string(n, ' '); }

// Channels 1 and 2 are programmed, and 5 has a tag without a frequency; the viewer must show 5 as
// blank as the untouched ones.
ChannelMemory SampleMemory() {
  ChannelMemory memory;
  memory.Slot(1).frequency = 146.0;
  memory.Slot(1).SetTag("Police");
  memory.Slot(2).frequency = 409.6625;
  memory.Slot(2).SetTag("Fire");
  memory.Slot(5).frequency = Frequency();  // not programmed, whatever its tag says
  memory.Slot(5).SetTag("Ghost");
  return memory;
}

class ViewerTest : public ::testing::Test {
 protected:
  // The pattern makes a cell that the viewer failed to clear or draw stand out.
  ViewerTest() : console_(backend_) { testing::FillWithPattern(console_); }

  // Opens the viewer, presses `keys` and stops while it waits for the next.
  void ShowAfter(const std::vector<ScriptKey>& keys) {
    for (const auto& key : keys) backend_.AddKey(key);
    // The keys must not include ESC or ALT+X, which would make the viewer return instead of
    // throwing.
    EXPECT_THROW(ViewProgramming(console_, memory_), ScriptExhausted);
  }
  // The last key has to be ESC or ALT+X; otherwise the script runs out and the exception fails the
  // test.
  ModeExit CloseWith(const std::vector<ScriptKey>& keys) {
    for (const auto& key : keys) backend_.AddKey(key);
    return ViewProgramming(console_, memory_);
  }

  HeadlessBackend backend_;
  Console console_;
  ChannelMemory memory_ = SampleMemory();
};

TEST_F(ViewerTest, AlphaTagTableCellForCell) {
  ShowAfter({});
  const std::string hint = "LEFT/RIGHT to view switch sequences ■ ESC to exit";
  // The hint is 49 characters, which leaves 31 blanks; the odd one goes to the right, so the text
  // starts in column 16.
  EXPECT_EQ(CellText(console_, 1, 1, 80), Blanks(15) + hint + Blanks(16));
  EXPECT_EQ(console_.ReadCellAttr(1, 16), kGrey);

  // Each row is 74 cells: 18 up to the joint before the data, 52 for the data with a blank on
  // either side, the right edge, one blank and two cells of shadow. On the top row those last two
  // are not shadow but the screen behind.
  const std::vector<std::string> rows = {
      " ╔════╤══════════╦" + Repeat("═", 52) + "╗   ",
      " ║ Ch │   Freq   ║" + Blanks(21) + "Alpha Tag" + Blanks(22) + "║   ",
      " ╟────┼──────────╫" + Repeat("─", 52) + "╢   ",
      " ║  1 │ 146.0000 ║ Police" + Blanks(44) + " ║   ",
      " ║  2 │ 409.6625 ║ Fire" + Blanks(46) + " ║   ",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(CellText(console_, 3 + static_cast<int>(i), 4, 74), rows[i]) << "row " << 3 + i;
  }
  // Channel 1 stands on row 6, hence channel + 5. The range includes channel 5, whose "Ghost" must
  // not appear.
  for (int channel = 3; channel <= 16; ++channel) {
    char number[3];
    std::snprintf(number, sizeof number, "%2d", channel);
    EXPECT_EQ(CellText(console_, channel + 5, 4, 74),
              " ║ " + std::string(number) + " │          ║" + Blanks(52) + "║   ");
  }
  EXPECT_EQ(CellText(console_, 22, 4, 74), " ╚════╧══════════╩" + Repeat("═", 52) + "╝   ");
  EXPECT_EQ(CellText(console_, 23, 4, 74), Blanks(74));
}

TEST_F(ViewerTest, AlphaTagTableColors) {
  ShowAfter({});
  EXPECT_EQ(console_.ReadCellAttr(3, 5), kFrame);
  // Columns 7 and 8 hold "Ch", 14 to 17 "Freq" and 43 to 51 "Alpha Tag". The next line checks the
  // cells beside these words, which fixes where the color changes.
  for (int col : {7, 8, 14, 17, 43, 51}) EXPECT_EQ(console_.ReadCellAttr(4, col), kHeading) << col;
  for (int col : {6, 9, 13, 18, 42, 52}) EXPECT_EQ(console_.ReadCellAttr(4, col), kFrame) << col;
  for (int row = 6; row <= 21; ++row) {
    const int channel = row - 5;
    const int expected = channel % 2 == 1 ? kOddRow : kEvenRow;
    // The channel number, then the first and last cells of the frequency (12, 19) and of the data
    // (23, 72). Empty channels are checked too, as their blanks are printed in the row's color.
    for (int col : {7, 8, 12, 19, 23, 72}) {
      EXPECT_EQ(console_.ReadCellAttr(row, col), expected) << row << "," << col;
    }
    EXPECT_EQ(console_.ReadCellAttr(row, 22), kFrame);
    EXPECT_EQ(console_.ReadCellAttr(row, 74), kFrame);
  }
  // The shadow is set one row down and two columns right: it starts on row 4 at the side and in
  // column 6 along the bottom.
  for (int row = 4; row <= 22; ++row) {
    EXPECT_EQ(console_.ReadCellAttr(row, 76), kShadow) << row;
    EXPECT_EQ(console_.ReadCellAttr(row, 77), kShadow) << row;
  }
  for (int col = 6; col <= 77; ++col) EXPECT_EQ(console_.ReadCellAttr(23, col), kShadow) << col;
  // The corners that the shadow leaves out keep the grey screen.
  for (auto [row, col] : {std::pair{3, 76}, {3, 77}, {23, 4}, {23, 5}, {2, 1}, {24, 80}}) {
    EXPECT_EQ(console_.ReadCellAttr(row, col), kGrey) << row << "," << col;
  }
}

TEST_F(ViewerTest, SwitchSequenceTableCellForCell) {
  ShowAfter({keys::kRight});
  const std::string hint = "LEFT/RIGHT to view alpha tags ■ ESC to exit";
  EXPECT_EQ(CellText(console_, 1, 1, 80), Blanks(18) + hint + Blanks(19));

  // The data is 44 wide, fifteen switches of two characters with fourteen blanks between, and 46
  // with the blanks at its sides. On channel 1 the switches 5 to 7 and 12 to 14 are DOWN and show
  // as "__".
  const std::vector<std::string> rows = {
      " ╔════╤══════════╦" + Repeat("═", 46) + "╗   ",
      " ║ Ch │   Freq   ║" + Blanks(16) + "Switch Sequence" + Blanks(15) + "║   ",
      " ╟────┼──────────╫" + Repeat("─", 46) + "╢   ",
      " ║  1 │ 146.0000 ║  1  2  3  4 __ __ __  8  9 10 11 __ __ __ 15 ║   ",
      " ║  2 │ 409.6625 ║  1  2  3  4  5  6  7  8  9 10 11 12 13 14 __ ║   ",
      " ║  3 │          ║" + Blanks(46) + "║   ",
      " ║  4 │          ║" + Blanks(46) + "║   ",
      " ║  5 │          ║" + Blanks(46) + "║   ",
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(CellText(console_, 3 + static_cast<int>(i), 7, 68), rows[i]) << "row " << 3 + i;
  }
  EXPECT_EQ(CellText(console_, 22, 7, 68), " ╚════╧══════════╩" + Repeat("═", 46) + "╝   ");
  // Columns 26 and 69 are the first and last of the switch data; the heading fills 41 to 55.
  EXPECT_EQ(console_.ReadCellAttr(6, 26), kOddRow);
  EXPECT_EQ(console_.ReadCellAttr(7, 69), kEvenRow);
  EXPECT_EQ(console_.ReadCellAttr(4, 41), kHeading);
  EXPECT_EQ(console_.ReadCellAttr(4, 55), kHeading);
  EXPECT_EQ(console_.ReadCellAttr(4, 40), kFrame);
  EXPECT_EQ(console_.ReadCellAttr(4, 56), kFrame);
  EXPECT_EQ(console_.ReadCellAttr(10, 73), kShadow);
  EXPECT_EQ(console_.ReadCellAttr(23, 74), kShadow);
  // Flipping cleared what the wider table had drawn.
  for (int row = 3; row <= 23; ++row) {
    // The narrower table covers columns 7 to 74, so these six belong to the alpha-tag table alone.
    for (int col : {4, 5, 6, 75, 76, 77}) {
      EXPECT_EQ(console_.ReadCellChar(row, col), ' ');
      EXPECT_EQ(console_.ReadCellAttr(row, col), kGrey) << row << "," << col;
    }
  }
}

// Every call has its own backend, console and memory, so two snapshots can differ only through the
// keys.
std::vector<Cell> ScreenAfter(const std::vector<ScriptKey>& keys) {
  HeadlessBackend backend;
  Console console(backend);
  testing::FillWithPattern(console);
  for (const auto& key : keys) backend.AddKey(key);
  const ChannelMemory memory = SampleMemory();
  EXPECT_THROW(ViewProgramming(console, memory), ScriptExhausted);
  return Snapshot(console);
}

TEST(Viewer, LeftAndRightBothFlipTheView) {
  const std::vector<Cell> alpha = ScreenAfter({});
  const std::vector<Cell> switches = ScreenAfter({keys::kRight});
  // Without this, the comparisons below would also pass if no key ever changed the view.
  EXPECT_NE(alpha, switches);
  EXPECT_EQ(ScreenAfter({keys::kLeft}), switches);
  EXPECT_EQ(ScreenAfter({keys::kRight, keys::kRight}), alpha);
  EXPECT_EQ(ScreenAfter({keys::kLeft, keys::kLeft}), alpha);
  EXPECT_EQ(ScreenAfter({keys::kLeft, keys::kRight, keys::kLeft}), switches);
}

TEST(Viewer, OtherKeysChangeNothing) {
  const std::vector<ScriptKey> others = {"a", "Y", keys::kEnter, keys::kF1, keys::kUp,
                                           keys::kCtrlS, keys::kCtrlP, keys::kAltL};
  EXPECT_EQ(ScreenAfter(others), ScreenAfter({}));
  // The same keys again from the other view, since a key could be ignored in one and not in the
  // other.
  std::vector<ScriptKey> flippedThenOthers = {keys::kRight};
  flippedThenOthers.insert(flippedThenOthers.end(), others.begin(), others.end());
  EXPECT_EQ(ScreenAfter(flippedThenOthers), ScreenAfter({keys::kRight}));
}

TEST_F(ViewerTest, EscRestoresTheSavedRectangleExactlyFromEitherView) {
  for (const auto& keys : std::vector<std::vector<ScriptKey>>{
           {keys::kEsc}, {keys::kRight, keys::kEsc}, {keys::kLeft, "x", keys::kEsc}}) {
    // Filled again for each round, because closing leaves the screen around the rectangle cleared.
    testing::FillWithPattern(console_);
    const std::vector<Cell> before = Snapshot(console_);
    EXPECT_EQ(CloseWith(keys), ModeExit::kClosed);
    EXPECT_EQ(backend_.KeysLeft(), 0u);
    for (int row = 1; row <= Console::kRows; ++row) {
      for (int col = 1; col <= Console::kColumns; ++col) {
        // The snapshot runs row by row from index 0 while rows and columns count from 1: row 3,
        // column 4 is 2 * 80 + 3 = 163.
        const Cell& old = before[(row - 1) * Console::kColumns + col - 1];
        // The rectangle is the alpha-tag table's, whichever view was open at ESC. Around it the
        // screen stays blank, white on black.
        const bool saved = row >= 3 && row <= 23 && col >= 4 && col <= 77;
        const Cell expected = saved ? old : Cell{' ', 0x0F};
        ASSERT_EQ(console_.ReadCellChar(row, col), expected.ch) << row << "," << col;
        ASSERT_EQ(console_.ReadCellAttr(row, col), expected.attr) << row << "," << col;
      }
    }
  }
}

TEST_F(ViewerTest, AltXAsksToLeaveTheProgramFromEitherView) {
  EXPECT_EQ(CloseWith({keys::kAltX}), ModeExit::kExitProgram);
  // "q" does nothing on the way; an empty script afterwards shows that it was read.
  EXPECT_EQ(CloseWith({keys::kRight, "q", keys::kAltX}), ModeExit::kExitProgram);
  EXPECT_EQ(backend_.KeysLeft(), 0u);
}

TEST_F(ViewerTest, WithoutSavedChannelsOnlyTheNumbersShow) {
  memory_ = ChannelMemory();
  // For each view: the keys that open it, the table's left column and the width between the
  // frame's sides at the data.
  for (const auto& [keys, left, inner] :
       {std::tuple{std::vector<ScriptKey>{}, 4, 52}, {{keys::kRight}, 7, 46}}) {
    ShowAfter(keys);
    for (int channel = 1; channel <= 16; ++channel) {
      char number[3];
      std::snprintf(number, sizeof number, "%2d", channel);
      // Read from the left edge of the frame to its right edge: 17 cells up to the data, the data,
      // and the closing side, hence 18 + inner.
      EXPECT_EQ(CellText(console_, channel + 5, left + 1, 18 + inner),
                "║ " + std::string(number) + " │          ║" + Blanks(inner) + "║");
    }
  }
}

}  // namespace
}  // namespace korvan
