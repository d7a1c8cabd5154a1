/*
 * Draws the panel through a Console on a headless backend and reads the cells back, so text and
 * colours are compared as they stand on the screen. One test holds the fresh panel against a
 * picture of characters and a picture of colour letters; the others start from DrawPanel and then
 * change a label, a toggle, the LED window or the entry row. The panel's first cell is row 3,
 * column 7, so index i of a picture row is column i + 7.
 */
#include "panel/front_panel.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testing/headless_backend.h"
#include "testing/panel_rig.h"
#include "testing/program_title.h"

namespace korvan {
namespace {

// Rows 3 to 23, columns 7 to 74, as the panel must look straight after DrawPanel.
constexpr const char* kPanelPicture = R"(
 ╔════════════════════════════════════════════════════════════════╗ 
 ║   F1 for help ■ ALT+X to exit ■ Switch 16 enables scan delay   ║ 
 ╟────────────────────────────────────────────────────────────────╢ 
 ║                                                                ║ 
 ║                                                                ║ 
 ║    1   2   3   4   5   6   7   8   9  10  11  12  13  14  15   ║ 
 ║  ┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐  ║ 
 ║  │  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  │  ║ 
 ║  │  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  │  ║ 
 ║  └──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘  ║ 
 ║                                                                ║ 
 ║             ▄                      ▄  ▄▀▀▀▄      ▄             ║ 
 ║             ▀▄▄▄    ▄▄▄            ▀  ▀   ▀      ▀             ║ 
 ║             █   █  █               █  █   █      █             ║ 
 ║              ▀▀▀    ▀▀▀    ▀           ▀▀▀                     ║ 
 ║      LogFile:               Enter Frequency:          MHz      ║ 
 ║                                                                ║ 
 ╠════════════════════════════════════════════════════════════════╣ 
 ║               KORVAN Switch Code Generator vX.XX               ║ 
 ║                 Copyright (C) 2026 ZEP Software                ║ 
 ╚════════════════════════════════════════════════════════════════╝ 
)";

// The colours of the same cells: b 1 on 7, a 0 on 7, e 4 on 7, i 8 on 0, m 12 on 0,
// l 11 on 0, p 15 on 0.
constexpr const char* kPanelColors = R"(
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbaaaaaaaaaaaaeaaaaaaaaaaaaaaaeaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbbb
bbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbb
bbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbb
bbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbb
bbbbaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbb
bbbbbiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiibbbbb
bbbbbmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmbbbbb
bbbbbmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmbbbbb
bbbbbmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmbbbbb
bbbbbmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmbbbbb
bbbbbllllllllllllllllllllllllllppppppppppppppppppppppppppppppppbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeebbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeebbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
)";

// Finds the attribute by the letter's place in `letters`: 'm' is at index 4 and gives colors[4],
// 12 on 0. The two lists must therefore keep the same order and length. A letter not in the list
// gives -1 instead of an index past the array.
int ColorOfLetter(char letter) {
  const std::string letters = "abeimlp";
  const int colors[] = {Attr(0, 7),  Attr(1, 7),  Attr(4, 7), Attr(8, 0),
                         Attr(12, 0), Attr(11, 0), Attr(15, 0)};
  const std::size_t at = letters.find(letter);
  return at == std::string::npos ? -1 : colors[at];
}

// GoogleTest builds a new fixture for each test, so nothing drawn by one is left for the next. The
// backend is declared before the console because members are initialised in that order and the
// console is built on it.
class FrontPanelTest : public ::testing::Test {
 protected:
  HeadlessBackend backend_;
  Console console_{backend_};
  LedFont font_ = MakeLedFont();
};

TEST_F(FrontPanelTest, DrawPanelPaintsEveryCellOfThePanelAndNothingElse) {
  DrawPanel(console_, font_);
  // The raw string begins with the line break after its opening bracket, so the picture read back
  // gets one in front too. The title row is written with vX.XX, hence the pass through
  // WithVersion.
  EXPECT_EQ("\n" + PanelPicture(console_), testing::WithVersion(kPanelPicture));
  // Without substr(1) the first getline would return the empty line before the picture and take it
  // for row 3.
  std::istringstream colors(std::string(kPanelColors).substr(1));
  std::string line;
  for (int row = 3; std::getline(colors, line); ++row) {
    for (int col = 7; col <= 74; ++col) {
      // Column 7 reads letter 0 and column 74 letter 67, so a colour row needs 68 letters. ASSERT
      // ends the test at the first wrong cell; a shifted picture could otherwise report up to 68 x
      // 21 = 1428 of them.
      ASSERT_EQ(console_.ReadCellAttr(row, col), ColorOfLetter(line[col - 7]))
          << "row " << row << " column " << col;
    }
  }
  // The two rows above the panel, the two below it and the six columns on either side must still
  // be blank; 6 + 6 gives the 12 blanks compared below.
  for (int row : {1, 2, 24, 25}) EXPECT_EQ(Cells(console_, row, 1, 80), std::string(80, ' '));
  for (int row = 3; row <= 23; ++row) {
    EXPECT_EQ(Cells(console_, row, 1, 6) + Cells(console_, row, 75, 80), "            ");
  }
}

// A switch takes four columns, counted from column 11: switch 5 starts at 11 + 4 x 4 = 27 and
// switch 15 at 11 + 4 x 14 = 67. The label is in row 8, the frame in rows 9 to 12.
TEST_F(FrontPanelTest, SelectedLabelIsBracketedAndDoubleFramedAndComesBackNormal) {
  DrawPanel(console_, font_);
  DrawToggle(console_, 5, true);
  // The knob lies inside the frame, so it is kept here to show that selecting and deselecting
  // redraw the frame without wiping it.
  const std::string knob = Cells(console_, 10, 28, 29) + Cells(console_, 11, 28, 29);
  DrawSwitchLabel(console_, 5, true);
  EXPECT_EQ(Cells(console_, 8, 27, 30), "[ 5]");
  EXPECT_EQ(Cells(console_, 9, 27, 30), "╔══╗");
  EXPECT_EQ(Cells(console_, 10, 27, 27) + Cells(console_, 10, 30, 30), "║║");
  EXPECT_EQ(Cells(console_, 11, 27, 27) + Cells(console_, 11, 30, 30), "║║");
  EXPECT_EQ(Cells(console_, 12, 27, 30), "╚══╝");
  for (int col = 27; col <= 30; ++col) EXPECT_EQ(console_.ReadCellAttr(8, col), Attr(4, 7));
  EXPECT_EQ(Cells(console_, 10, 28, 29) + Cells(console_, 11, 28, 29), knob);

  DrawSwitchLabel(console_, 5, false);
  EXPECT_EQ(Cells(console_, 8, 27, 30), "  5 ");
  EXPECT_EQ(Cells(console_, 9, 27, 30), "┌──┐");
  EXPECT_EQ(Cells(console_, 12, 27, 30), "└──┘");
  EXPECT_EQ(console_.ReadCellAttr(8, 29), Attr(0, 7));
  EXPECT_EQ(Cells(console_, 10, 28, 29) + Cells(console_, 11, 28, 29), knob);

  DrawSwitchLabel(console_, 15, true);
  EXPECT_EQ(Cells(console_, 8, 67, 70), "[15]");
}

// Rows 6 and 7 hold the lamp, rows 10 and 11 the knob. UP comes first so that DOWN has a lit lamp
// and a raised knob to wipe.
TEST_F(FrontPanelTest, ToggleShowsLampAndKnobUpOrDown) {
  DrawPanel(console_, font_);
  DrawToggle(console_, 15, true);
  EXPECT_EQ(Cells(console_, 6, 68, 69), "▄▄");
  EXPECT_EQ(Cells(console_, 7, 68, 69), "▀▀");
  EXPECT_EQ(console_.ReadCellAttr(6, 68), Attr(12, 7));
  EXPECT_EQ(Cells(console_, 10, 68, 69), "▀▀");
  EXPECT_EQ(Cells(console_, 11, 68, 69), "  ");
  EXPECT_EQ(console_.ReadCellAttr(10, 68), Attr(0, 7));

  DrawToggle(console_, 15, false);
  EXPECT_EQ(Cells(console_, 6, 68, 69) + Cells(console_, 7, 68, 69), "    ");
  EXPECT_EQ(Cells(console_, 10, 68, 69), "  ");
  EXPECT_EQ(Cells(console_, 11, 68, 69), "▄▄");
  EXPECT_EQ(console_.ReadCellAttr(6, 68), Attr(0, 7));
}

TEST_F(FrontPanelTest, LedShowsDigitsWithBlankPositionsAndTheLitPoint) {
  DrawPanel(console_, font_);
  // What ShowLedFrequency is given and what the cells must then read: a missing leading digit
  // becomes a blank and missing decimals become zeros, so "46" with "01" reads " 46.0100".
  struct Case {
    const char* integer;
    const char* decimals;
    const char* reading;
  };
  // Each case follows the one before, so a blank position must also wipe a digit.
  for (const Case& c : {Case{"146", "", "146.0000"}, Case{"46", "01", " 46.0100"},
                        Case{"000", "0000", "000.0000"}, Case{" 10", "745", " 10.7450"}}) {
    ShowLedFrequency(console_, font_, c.integer, c.decimals);
    EXPECT_EQ(LedReading(console_, font_), c.reading) << c.integer << "." << c.decimals;
  }
  EXPECT_EQ(console_.ReadCellAttr(17, 37), Attr(12, 0));
  EXPECT_EQ(console_.ReadCellAttr(14, 15), Attr(12, 0));
}

// The state word takes columns 24 to 26 of row 18. ON is written with a trailing blank in its own
// colour, which covers the last letter of an earlier OFF.
TEST_F(FrontPanelTest, LogStateAndEntryRowRedraw) {
  DrawPanel(console_, font_);
  const std::string leftOfState = Cells(console_, 18, 7, 23);
  const std::string rightOfState = Cells(console_, 18, 27, 74);
  ShowLogState(console_, true);
  EXPECT_EQ(Cells(console_, 18, 24, 26), "ON ");
  EXPECT_EQ(console_.ReadCellAttr(18, 26), Attr(10, 0));
  ShowLogState(console_, false);
  EXPECT_EQ(Cells(console_, 18, 24, 26), "OFF");
  EXPECT_EQ(console_.ReadCellAttr(18, 24), Attr(12, 0));

  // The row's 68 cells are filled with yellow letters first, so that a cell RedrawEntryRow skipped
  // would show as a stray x and not pass by being untouched.
  console_.SetColor({PcColor::kYellow, PcColor::kBlack});
  console_.Locate(18, 7);
  console_.PrintText(std::string(68, 'x'));
  RedrawEntryRow(console_, false);
  EXPECT_EQ(Cells(console_, 18, 7, 74), leftOfState + "OFF" + rightOfState);
  EXPECT_EQ(console_.ReadCellAttr(18, 7), Attr(1, 7));
  EXPECT_EQ(console_.ReadCellAttr(18, 15), Attr(11, 0));
  EXPECT_EQ(console_.ReadCellAttr(18, 38), Attr(15, 0));
}

}  // namespace
}  // namespace korvan
