// KORVAN in windows smaller than its screen: tmux in an xterm of 24 rows
// leaves 80 x 23, and the front panel alone needs 68 x 21 (68 x 20 less a
// blank row). Those show the panel cell for cell as 80 x 25 does; smaller
// ones show the notice, which names the size and how to quit, and ALT+X and
// Ctrl+C both end KORVAN as usual, with the sheets written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

// The panel's cells, rows 3 to 23 and columns 7 to 74, `up` rows and
// `leftward` columns from where they stand at 80 x 25.
struct PanelCells {
  std::vector<StyledCell> cells;
  bool operator==(const PanelCells& other) const {
    if (cells.size() != other.cells.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const StyledCell& a = cells[i];
      const StyledCell& b = other.cells[i];
      if (a.glyph != b.glyph || a.foreground != b.foreground || a.background != b.background ||
          a.bold != b.bold || a.blink != b.blink || a.reverse != b.reverse) {
        return false;
      }
    }
    return true;
  }
};

class KorvanSmallWindow : public KorvanSession {
 protected:
  // The LED digits `up` rows and `leftward` columns from their place at 80 x 25.
  bool WaitForLedAt(const std::string& digits, int up, int leftward) {
    return session_->WaitUntil([&] {
      for (int row = 0; row < 4; ++row) {
        if (Cells(14 - up + row, 15 - leftward, 66 - leftward) != LedRow(digits, row)) {
          return false;
        }
      }
      return true;
    });
  }
  PanelCells PanelAt(int up, int leftward) {
    const std::vector<StyledRow> rows = session_->StyledRows();
    PanelCells panel;
    for (int row = 3 - up; row <= 23 - up; ++row) {
      for (int col = 7 - leftward; col <= 74 - leftward; ++col) {
        if (row < 1 || row > static_cast<int>(rows.size()) ||
            col > static_cast<int>(rows[row - 1].size())) {
          panel.cells.push_back(StyledCell{"?"});
        } else {
          panel.cells.push_back(rows[row - 1][col - 1]);
        }
      }
    }
    return panel;
  }
};

struct SmallWindow {
  int columns, rows;
  int up, leftward;  // where the panel then stands
};

TEST_F(KorvanSmallWindow, ThePanelShowsWhereItFits) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  const PanelCells panel = PanelAt(0, 0);
  const std::string cursor = korvan.Format("#{cursor_x} #{cursor_y}");
  for (const SmallWindow& window : {SmallWindow{80, 23, 1, 0}, SmallWindow{68, 21, 2, 6}}) {
    SCOPED_TRACE(std::to_string(window.columns) + " x " + std::to_string(window.rows));
    korvan.Resize(window.columns, window.rows);
    EXPECT_TRUE(korvan.WaitUntil([&] {
      return korvan.Format("#{window_width} #{window_height}") ==
                 std::to_string(window.columns) + " " + std::to_string(window.rows) &&
             PanelAt(window.up, window.leftward) == panel;
    })) << korvan.Screen();
    // The cursor stands in the field where it stood.
    const int x = std::stoi(cursor.substr(0, cursor.find(' ')));
    const int y = std::stoi(cursor.substr(cursor.find(' ') + 1));
    EXPECT_EQ(korvan.Format("#{cursor_x} #{cursor_y}"),
              std::to_string(x - window.leftward) + " " + std::to_string(y - window.up));
  }
  // Typing goes on in the small window.
  Type("30.5");
  EXPECT_TRUE(WaitForLedAt(" 30.5000", 2, 6)) << korvan.Screen();
}

TEST_F(KorvanSmallWindow, ClicksMapThroughTheLayout) {
  TmuxSession& korvan = Start();
  korvan.Resize(68, 21);
  ASSERT_TRUE(korvan.WaitUntil([&] { return korvan.Format("#{window_width}") == "68"; }));
  korvan.SendKeys({"M-r"});
  ASSERT_TRUE(korvan.WaitForText("Reverse Lookup")) << korvan.Screen();
  korvan.SendKeys({"End", "Space", "Left", "Space"});
  ASSERT_TRUE(WaitForLedAt(" 51.7000", 2, 6)) << korvan.Screen();
  // Inside switch 7's slot, at row 10 and column 36 of the screen.
  korvan.SendBytes("\x1b[<0;30;8M\x1b[<0;30;8m");
  EXPECT_TRUE(WaitForLedAt(" 51.3800", 2, 6)) << korvan.Screen();
}

// The help needs 80 x 24: behind its notice Esc still closes it, and the
// panel under it fits.
TEST_F(KorvanSmallWindow, EscClosesTheHelpBehindItsNotice) {
  TmuxSession& korvan = Start();
  korvan.Resize(80, 23);
  ASSERT_TRUE(korvan.WaitForText("Enter Frequency:")) << korvan.Screen();
  korvan.SendKeys({"F1"});
  ASSERT_TRUE(korvan.WaitForText("of at least 80 x 24")) << korvan.Screen();
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(korvan.WaitForText("Enter Frequency:")) << korvan.Screen();
  EXPECT_EQ(korvan.Screen().find("KORVAN needs a window"), std::string::npos) << korvan.Screen();
}

struct Quit {
  const char* name;
  std::vector<std::string> keys;
};

TEST_F(KorvanSmallWindow, TheNoticeSaysTheSizeAndHowToQuit) {
  for (const Quit& quit : {Quit{"ALT+X", {"M-x"}}, Quit{"CTRL+C", {"C-c"}}}) {
    SCOPED_TRACE(quit.name);
    std::filesystem::remove(std::filesystem::path(directory_) / "KORVSET.TXT");
    TmuxSession& korvan = Start();
    korvan.Resize(60, 20);
    // One of the panel's 21 rows only repeats the one above, and may go.
    ASSERT_TRUE(korvan.WaitForText("of at least 68 x 20")) << korvan.Screen();
    EXPECT_TRUE(korvan.WaitForText("(this one is 60 x 20)")) << korvan.Screen();
    EXPECT_TRUE(korvan.WaitForText("ALT+X or CTRL+C quits")) << korvan.Screen();
    korvan.SendKeys(quit.keys);
    EXPECT_TRUE(korvan.WaitForText("korvan ended: 0")) << korvan.Screen();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory_) / "KORVSET.TXT"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory_) / "KORVSET.HTML"));
  }
}

}  // namespace
}  // namespace korvan::testing
