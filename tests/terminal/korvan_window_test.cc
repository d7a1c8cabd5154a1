// KORVAN in the windows people have: 80 x 24, larger ones, no colours, and a
// cursor that shows whatever the terminal's own colours.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

class KorvanWindow : public KorvanSession {
 protected:
  // Rows `first` to `last` of a screen text as Screen80x25 gives it.
  static std::string Rows(const std::string& screen, int first, int last) {
    std::istringstream in(screen);
    std::string rows;
    int row = 1;
    for (std::string line; std::getline(in, line); ++row) {
      if (row >= first && row <= last) rows += line + "\n";
    }
    return rows;
  }
  // The window's 24 rows.
  std::string Window24() { return Rows(Screen80x25(), 1, 24); }
  // Where `text` first stands, row and column from 1; {0, 0} when nowhere.
  std::pair<int, int> Find(const std::string& text) {
    const std::vector<std::string> rows = session_->Rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const std::size_t at = rows[row].find(text);
      if (at == std::string::npos) continue;
      // Columns count glyphs, not the bytes of their UTF-8.
      int col = 1;
      for (std::size_t i = 0; i < at; ++i) col += (rows[row][i] & 0xC0) != 0x80;
      return {static_cast<int>(row) + 1, col};
    }
    return {0, 0};
  }
};

struct View {
  const char* name;
  std::vector<std::string> keys;  // open it
  std::string shows;
  int leftOut;       // the row the window of 24 leaves out
  bool losesBorder;  // that row holds a bottom border, else it is blank
};

// At 80 x 24 every screen shows whole but the help screen, which spans all
// 25 rows and loses its bottom border. The same screen at 80 x 25 is the
// measure: the window of 24 shows its rows 2 to 25, or 1 to 24 when row 1
// is not blank.
TEST_F(KorvanWindow, At24RowsEveryScreenLosesOnlyARowItDoesNotNeed) {
  SessionOptions options;
  options.rows = 24;
  TmuxSession& korvan = Start("", options);
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200", -1)) << korvan.Screen();
  // Switches 1, 2, 3, 5, 6, 7, 9, 11 and 15 UP, one row higher than at 25.
  EXPECT_EQ(Cells(5, 12, 69), "▄▄  ▄▄  ▄▄      ▄▄  ▄▄  ▄▄      ▄▄      ▄▄              ▄▄");

  const View views[] = {
      {"Panel", {}, "Enter Frequency:", 1, false},
      {"EntryError", {"9", ".", "5", "Enter"}, "Error: Incorrect entry format", 1, false},
      {"Viewer", {"C-p"}, "ESC to exit", 25, false},
      {"Help", {"F1"}, "KORVAN Help", 25, true},
  };
  for (const View& view : views) {
    SCOPED_TRACE(view.name);
    if (!view.keys.empty()) korvan.SendKeys(view.keys);
    ASSERT_TRUE(korvan.WaitForText(view.shows)) << korvan.Screen();
    const std::string shown = Window24();
    korvan.Resize(80, 25);
    const int first = view.leftOut == 1 ? 2 : 1;
    EXPECT_TRUE(korvan.WaitUntil([&] {
      const std::string lost = korvan.Row(view.leftOut);
      const bool lostAsExpected = view.losesBorder ? lost.rfind(" ╚═", 0) == 0 : lost.empty();
      return korvan.Format("#{window_height}") == "25" && lostAsExpected &&
             Rows(Screen80x25(), first, first + 23) == shown;
    })) << shown << "\nat 80 x 25:\n" << korvan.Screen();
    // Back at 24 rows the window is painted again as it was.
    korvan.Resize(80, 24);
    EXPECT_TRUE(korvan.WaitUntil([&] {
      return korvan.Format("#{window_height}") == "24" && Window24() == shown;
    })) << korvan.Screen();
    if (!view.keys.empty()) korvan.SendKeys({"Escape"});
    ASSERT_TRUE(WaitForLed("146.5200", -1)) << korvan.Screen();
  }
}

TEST_F(KorvanWindow, ALargerWindowShowsTheScreenInItsMiddleOnBlack) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  const std::string screen = Screen80x25();
  const int cursorX = std::stoi(korvan.Format("#{cursor_x}"));
  korvan.Resize(101, 31);
  EXPECT_TRUE(korvan.WaitUntil([&] { return ScreenAt(3, 10) == screen; })) << korvan.Screen();
  for (const auto& [row, col] : {std::pair{1, 1}, std::pair{31, 101}, std::pair{14, 5},
                                 std::pair{14, 95}, std::pair{2, 50}}) {
    SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
    EXPECT_EQ(CellAt(row, col).glyph, " ");
    EXPECT_EQ(CellAt(row, col).background, 0);  // black, not the terminal's own
  }
  // The cursor stands in the field where it stood.
  EXPECT_EQ(korvan.Format("#{cursor_x} #{cursor_y}"), std::to_string(cursorX + 10) + " 20");
}

// Without colours the parts that colour told apart are in bold (the LED
// digits, OFF, the error box's title) or reverse video (the light panel).
TEST_F(KorvanWindow, WithNoColorBoldAndReverseVideoTellThePartsApart) {
  SessionOptions options;
  options.environment.push_back("NO_COLOR=1");
  TmuxSession& korvan = Start("", options);
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  for (const StyledRow& row : korvan.StyledRows()) {
    for (const StyledCell& cell : row) {
      ASSERT_EQ(cell.foreground, -1) << korvan.Screen();
      ASSERT_EQ(cell.background, -1) << korvan.Screen();
    }
  }
  EXPECT_TRUE(CellAt(14, 15).bold);      // an LED digit
  EXPECT_FALSE(CellAt(14, 15).reverse);  // in the black LED window
  EXPECT_TRUE(CellAt(18, 24).bold);      // OFF
  EXPECT_TRUE(CellAt(3, 8).reverse);     // the panel's frame
  EXPECT_FALSE(CellAt(3, 8).bold);
  EXPECT_TRUE(CellAt(6, 12).bold && CellAt(6, 12).reverse);  // a lit lamp
  EXPECT_FALSE(CellAt(1, 1).reverse);

  Type("9.5");
  ASSERT_TRUE(korvan.WaitForText("Error: Incorrect entry format")) << korvan.Screen();
  const auto [errorRow, errorCol] = Find("Error:");
  const auto [titleRow, titleCol] = Find("PUBLISHED");
  ASSERT_GT(errorRow, 0) << korvan.Screen();
  ASSERT_GT(titleRow, 0) << korvan.Screen();
  EXPECT_FALSE(CellAt(errorRow, errorCol).bold);     // the box's text
  EXPECT_FALSE(CellAt(errorRow, errorCol).reverse);  // the box stands out from the panel
  EXPECT_TRUE(CellAt(titleRow, titleCol).bold);      // a title in it
}

// OSC 12 sets the cursor to the field's yellow once the cursor shows; OSC 112
// gives the terminal its own colour back while KORVAN is suspended and when
// it ends.
TEST_F(KorvanWindow, CursorTakesTheFieldsColorAndTheTerminalGetsItsOwnBack) {
  const std::string log = directory_ + "/.output";
  SessionOptions options;
  options.directory = directory_;
  session_ = std::make_unique<TmuxSession>(
      "read go; sh -c 'echo $$ > .pid; exec \"$0\"' " + ShellQuote(kKorvan) +
          "; echo \"korvan ended: $?\"; exec sleep 600",
      options);
  TmuxSession& korvan = *session_;
  korvan.PipeOutputTo(log);
  korvan.SendKeys({"Enter"});
  ASSERT_TRUE(korvan.WaitForText("Enter Frequency:")) << korvan.Screen();
  const std::string yellow = "\x1b]12;rgb:ff/ff/55\x07", own = "\x1b]112\x07";
  EXPECT_TRUE(korvan.WaitUntil([&] { return FileBytes(log).find(yellow) != std::string::npos; }));

  korvan.SendKeys({"C-z"});
  EXPECT_TRUE(korvan.WaitUntil([&] { return FileBytes(log).rfind(own) != std::string::npos; }));
  EXPECT_GT(FileBytes(log).rfind(own), FileBytes(log).find(yellow));
  const int pid = std::atoi(FileBytes(directory_ + "/.pid").c_str());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(korvan.WaitUntil([&] { return korvan.Format("#{alternate_on}") == "0"; }));
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_TRUE(korvan.WaitUntil([&] {
    const std::string output = FileBytes(log);
    return output.rfind(yellow) > output.rfind(own);
  })) << "the colour is set again after the resume";

  korvan.SendKeys({"M-x"});
  ASSERT_TRUE(korvan.WaitForText("korvan ended: 0")) << korvan.Screen();
  const std::string output = FileBytes(log);
  EXPECT_GT(output.rfind(own), output.rfind(yellow));
}

}  // namespace
}  // namespace korvan::testing
