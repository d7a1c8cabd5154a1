/*
 * Opens each box on a headless console and checks its place, frame, shadow, beep and words. The
 * parameterised tests take each kind's geometry from kBoxes and lay the box over a patterned
 * screen, so that a cell wrongly changed or not put back shows up. The content tests start from a
 * blank screen and read whole rows. A script without ESC ends in ScriptExhausted, which leaves the
 * box on the screen to be examined.
 */
#include <gtest/gtest.h>

#include "panel/message_boxes.h"
#include "screen/keys.h"
#include "testing/headless_backend.h"
#include "testing/screen_text.h"
#include "ui/popups.h"

namespace korvan {
namespace {

using testing::Attr;
using testing::CellText;
using testing::Snapshot;

// A frame character takes several bytes in UTF-8, so std::string's count and char constructor
// cannot repeat it.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Keeps the screen as it was when the speaker sounded.
class ToneWatchingBackend : public HeadlessBackend {
 public:
  void Tone(int pitchHz, double durationMs) override {
    // The screen is copied before the tone is passed on, which lets a test prove that the box was
    // not yet drawn.
    if (console != nullptr) screenAtTone = Snapshot(*console);
    HeadlessBackend::Tone(pitchHz, durationMs);
  }
  // Not owned. It is set after construction, because the Console is itself built on this backend.
  const Console* console = nullptr;
  std::vector<Cell> screenAtTone;
};

struct BoxCase {
  MessageBoxKind box;
  const char* name;
  int width, height, top, left;  // of the whole text, shadow included
  bool shadow;
  bool beeps;
  int frameAttr;
  std::string firstRow, bottomRow;  // the box's own cells, shadow excluded
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const BoxCase& b, std::ostream* os) { *os << b.name; }

std::string Frame(const char* left, const char* rule, const char* right, int inner) {
  // The blank margins and the two frame characters add four cells: an inner width of 76 gives 80.
  return std::string(" ") + left + Repeat(rule, inner) + right + " ";
}

// The positions centre the box with its shadow: Ranges, 66 by 11, starts at column (80 - 66) / 2 +
// 1 = 8 and row (25 - 11) / 2 + 1 = 8. Attribute 0x1E is yellow on blue, 0x4E yellow on red.
const BoxCase kBoxes[] = {
    {MessageBoxKind::kHelp, "Help", 80, 25, 1, 1, false, false, 0x1E,
     Frame("╔", "═", "╗", 76), Frame("╚", "═", "╝", 76)},
    {MessageBoxKind::kReverseLookupHelp, "ReverseLookupHelp", 60, 17, 5, 11, true, false, 0x1E,
     Frame("╔", "═", "╗", 54), Frame("╚", "═", "╝", 54)},
    {MessageBoxKind::kEntryError, "EntryError", 66, 13, 7, 8, true, true, 0x1E,
     Frame("╔", "═", "╗", 60), Frame("╚", "═", "╝", 60)},
    {MessageBoxKind::kRanges, "Ranges", 66, 11, 8, 8, true, false, 0x1E,
     Frame("╔", "═", "╗", 60), Frame("╚", "═", "╝", 60)},
    {MessageBoxKind::kInternalError, "InternalError", 38, 8, 9, 22, true, true, 0x4E,
     Frame("╔", "═", "╗", 32), Frame("╚", "═", "╝", 32)},
};

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {
 protected:
  MessageBoxTest() : console_(backend_) {
    backend_.console = &console_;
    testing::FillWithPattern(console_);
    before_ = Snapshot(console_);
  }
  Cell At(const std::vector<Cell>& screen, int row, int col) const {
    // Rows and columns count from 1 and the snapshot from 0, so row 2, column 1 is index 80.
    return screen[(row - 1) * Console::kColumns + (col - 1)];
  }

  // Must be declared before console_, which is constructed from it.
  ToneWatchingBackend backend_;
  Console console_;
  std::vector<Cell> before_;
};

TEST_P(MessageBoxTest, OpensCentredWithItsFrameAndStaysUntilEsc) {
  const BoxCase& b = GetParam();
  for (const ScriptKey& key : std::initializer_list<ScriptKey>{keys::kEnter, keys::kSpace, keys::kF1}) backend_.AddKey(key);
  // None of the queued keys may close the box. Running out of script proves that it was still
  // waiting.
  EXPECT_THROW(ShowMessageBox(console_, b.box), ScriptExhausted);

  const int boxWidth = b.shadow ? b.width - 2 : b.width;
  // The shadow takes one row at the bottom and two columns on the right: Ranges starts at row 8
  // with height 11, so its own last row is 17.
  const int bottom = b.top + b.height - (b.shadow ? 2 : 1);
  EXPECT_EQ(CellText(console_, b.top, b.left, boxWidth), b.firstRow);
  EXPECT_EQ(CellText(console_, bottom, b.left, boxWidth), b.bottomRow);
  for (int col = b.left; col < b.left + boxWidth; ++col) {
    EXPECT_EQ(console_.ReadCellAttr(b.top, col), b.frameAttr) << col;
  }
  const std::vector<Cell> shown = Snapshot(console_);
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int col = 1; col <= Console::kColumns; ++col) {
      if (row >= b.top && row <= bottom && col >= b.left && col < b.left + boxWidth) continue;
      const Cell old = At(before_, row, col);
      // The shadow is the box's area moved one row down and two columns right. The part under the
      // box was skipped above, which leaves a strip on the right and one below.
      const bool inShadow = b.shadow && row > b.top && row <= bottom + 1 && col >= b.left + 2 &&
                            col < b.left + b.width;
      // A shadowed cell keeps its character and turns dark grey on black.
      const Cell expected = inShadow ? Cell{old.ch, 0x08} : old;
      EXPECT_EQ(At(shown, row, col), expected) << b.name << " at " << row << "," << col;
    }
  }
  EXPECT_FALSE(console_.Cursor().visible);
  ASSERT_EQ(backend_.Tones().size(), b.beeps ? 1u : 0u);
  if (b.beeps) {
    EXPECT_EQ(backend_.Tones()[0].pitchHz, 100);
    EXPECT_NEAR(backend_.Tones()[0].durationMs, 1000 / 18.2, 0.01);
    EXPECT_EQ(backend_.screenAtTone, before_);  // the beep comes before the box
  }
}

TEST_P(MessageBoxTest, EscPutsBackEveryCellBlinkingOnesAndTheLastCellIncluded) {
  const BoxCase& b = GetParam();
  backend_.AddKey(keys::kF1);
  backend_.AddKey(keys::kEsc);
  ShowMessageBox(console_, b.box);
  EXPECT_EQ(Snapshot(console_), before_);
  EXPECT_FALSE(console_.Cursor().visible);
  // The colour left current must be that of the area's bottom right cell, shadow included. For the
  // help this is the last cell of the screen, row 25, column 80.
  const Cell last = At(before_, b.top + b.height - 1, b.left + b.width - 1);
  EXPECT_EQ(console_.CurrentAttr(), last.attr);
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxTest, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // free of blanks.
                           return std::string(info.param.name);
                         });

class BoxContentTest : public ::testing::Test {
 protected:
  BoxContentTest() : console_(backend_) {}
  // Draws the box over a blank screen and leaves it open.
  void Open(MessageBoxKind box) { EXPECT_THROW(ShowMessageBox(console_, box), ScriptExhausted); }

  HeadlessBackend backend_;
  Console console_;
};

TEST_F(BoxContentTest, HelpScreenTitleNoticeAndCloseRow) {
  Open(MessageBoxKind::kHelp);
  EXPECT_EQ(testing::RowText(console_, 2),
            " ║  KORVAN Help              Copyright (c) 2026 ZEP Software                  ║ ");
  EXPECT_EQ(console_.ReadCellAttr(2, 4), Attr(14, 1));
  for (int col = 5; col <= 78; ++col) EXPECT_EQ(console_.ReadCellAttr(2, col), Attr(11, 1)) << col;
  EXPECT_EQ(console_.ReadCellAttr(2, 79), Attr(14, 1));
  EXPECT_EQ(testing::RowText(console_, 10), Frame("╟", "─", "╢", 76));
  EXPECT_EQ(testing::RowText(console_, 24),
            " ║  ALT+X will exit the program.             Press ESC to close this window.  ║ ");
  EXPECT_EQ(console_.ReadCellAttr(24, 5), Attr(14, 1));   // ALT+X
  // The phrase's 31 cells run from column 46 to 76, the end of the 72 text cells that start at
  // column 5.
  EXPECT_EQ(console_.ReadCellAttr(24, 46), Attr(15, 1));  // Press
  EXPECT_EQ(console_.ReadCellAttr(24, 52), Attr(14, 1));  // ESC
  EXPECT_EQ(console_.ReadCellAttr(24, 80), Attr(14, 1));
}

TEST_F(BoxContentTest, InternalErrorNamesTheContactCentred) {
  Open(MessageBoxKind::kInternalError);
  EXPECT_EQ(CellText(console_, 10, 22, 36), " ║       ■ INTERNAL ERROR ■       ║ ");
  EXPECT_EQ(CellText(console_, 14, 22, 36), " ║  support@zep-software.invalid  ║ ");
  EXPECT_EQ(console_.ReadCellAttr(14, 30), Attr(14, 4));
}

TEST_F(BoxContentTest, RangesBoxIsTheErrorBoxWithoutItsErrorRows) {
  Open(MessageBoxKind::kEntryError);
  std::vector<std::string> error;
  for (int row = 7; row <= 19; ++row) error.push_back(CellText(console_, row, 8, 66));
  EXPECT_EQ(error[1], " ║  Error: Incorrect entry format, or frequency out of range  ║   ");
  EXPECT_EQ(error[3], " ║  Ranges are:      PUBLISHED               THEORETICAL      ║   ");
  // Without this, rows of the taller error box would still stand around the ranges box.
  console_.ClearScreen();
  Open(MessageBoxKind::kRanges);
  std::vector<std::string> ranges;
  for (int row = 8; row <= 18; ++row) ranges.push_back(CellText(console_, row, 8, 66));
  // Takes out rows 1 and 2, the error line and its separator, since the end of the range is
  // exclusive. That leaves 11 of the 13 rows, as many as the ranges box has with its shadow.
  error.erase(error.begin() + 1, error.begin() + 3);
  EXPECT_EQ(ranges, error);
}

}  // namespace
}  // namespace korvan
