// build/korvan in tmux at 80 x 25, driven as a user drives it, in a fresh
// directory of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/terminal/tmux_session.h"

namespace korvan::testing {
namespace {

const std::string kKorvan = std::string(KORVAN_BINARY_DIR) + "/korvan";

// Rows 3 to 23 right after start-up: all switches DOWN, logging off.
const char* const kStartPanel =
    R"(       ╔════════════════════════════════════════════════════════════════╗
       ║   F1 for help ■ ALT+X to exit ■ Switch 16 enables scan delay   ║
       ╟────────────────────────────────────────────────────────────────╢
       ║                                                                ║
       ║                                                                ║
       ║    1   2   3   4   5   6   7   8   9  10  11  12  13  14  15   ║
       ║  ┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐┌──┐  ║
       ║  │  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  ││  │  ║
       ║  │▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄││▄▄│  ║
       ║  └──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘└──┘  ║
       ║                                                                ║
       ║             ▄                      ▄  ▄▀▀▀▄      ▄             ║
       ║             ▀▄▄▄    ▄▄▄            ▀  ▀   ▀      ▀             ║
       ║             █   █  █               █  █   █      █             ║
       ║              ▀▀▀    ▀▀▀    ▀           ▀▀▀                     ║
       ║      LogFile: OFF           Enter Frequency:          MHz      ║
       ║                                                                ║
       ╠════════════════════════════════════════════════════════════════╣
       ║               KORVAN Switch Code Generator v1.01               ║
       ║                 Copyright (C) 2026 ZEP Software                ║
       ╚════════════════════════════════════════════════════════════════╝
)";

// The LED digits 0 to 9, rows 14 to 17.
const char* const kGlyphs[10][4] = {
    {"▄▀▀▀▄", "▀   ▀", "█   █", " ▀▀▀ "}, {"    ▄", "    ▀", "    █", "     "},
    {" ▀▀▀▄", " ▄▄▄▀", "█    ", " ▀▀▀ "}, {" ▀▀▀▄", " ▄▄▄▀", "    █", " ▀▀▀ "},
    {"▄   ▄", "▀▄▄▄▀", "    █", "     "}, {"▄▀▀▀ ", "▀▄▄▄ ", "    █", " ▀▀▀ "},
    {"▄▀▀▀ ", "▀▄▄▄ ", "█   █", " ▀▀▀ "}, {" ▀▀▀▄", "    ▀", "    █", "     "},
    {"▄▀▀▀▄", "▀▄▄▄▀", "█   █", " ▀▀▀ "}, {"▄▀▀▀▄", "▀▄▄▄▀", "    █", " ▀▀▀ "},
};

// Columns 15 to 66 of LED row `row` (0 to 3) showing `digits` ("146.5200",
// a blank for a dark position).
std::string LedRow(const std::string& digits, int row) {
  auto glyph = [&](char digit) {
    return digit == ' ' ? std::string(5, ' ') : std::string(kGlyphs[digit - '0'][row]);
  };
  std::string text = glyph(digits[0]) + "  " + glyph(digits[1]) + "  " + glyph(digits[2]);
  text += std::string("   ") + (row == 3 ? "▀" : " ") + "   ";
  text += glyph(digits[4]) + "  " + glyph(digits[5]) + "  " + glyph(digits[6]) + "  " +
          glyph(digits[7]);
  return text;
}

class KorvanSession : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/korvan-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  // KORVAN writes its sheet on the way out, also when tmux hangs up on it: let
  // it finish before its directory goes.
  void TearDown() override {
    if (session_ && session_->Screen().find("korvan ended:") == std::string::npos) {
      session_->SendKeys({"C-c"});
      session_->WaitForText("korvan ended:");
    }
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // Starts KORVAN and waits for the panel.
  TmuxSession& Start(const std::string& arguments = "") {
    SessionOptions options;
    options.directory = directory_;
    // The shell stays after KORVAN so that the terminal it gave back can be read.
    session_ = std::make_unique<TmuxSession>(
        ShellQuote(kKorvan) + " " + arguments + "; echo \"korvan ended: $?\"; exec sleep 600",
        options);
    EXPECT_TRUE(session_->WaitForText("Enter Frequency:")) << session_->Screen();
    return *session_;
  }

  // Columns `from` to `to` of `row` as shown, colours left out.
  std::string Cells(int row, int from, int to) {
    const std::vector<StyledRow> rows = session_->StyledRows();
    std::string text;
    if (row > static_cast<int>(rows.size())) return text;
    for (int col = from; col <= to && col <= static_cast<int>(rows[row - 1].size()); ++col) {
      text += rows[row - 1][col - 1].glyph;
    }
    return text;
  }
  StyledCell CellAt(int row, int col) { return session_->StyledRows().at(row - 1).at(col - 1); }

  std::string Panel() {
    std::string panel;
    for (int row = 3; row <= 23; ++row) panel += session_->Row(row) + "\n";
    return panel;
  }
  bool WaitForLed(const std::string& digits) {
    return session_->WaitUntil([&] {
      for (int row = 0; row < 4; ++row) {
        if (Cells(14 + row, 15, 66) != LedRow(digits, row)) return false;
      }
      return true;
    });
  }
  bool WaitForPanel(const std::string& panel) {
    return session_->WaitUntil([&] { return Panel() == panel; });
  }
  void Type(const std::string& text) {
    session_->SendText(text);
    session_->SendKeys({"Enter"});
  }
  std::string File(const std::string& name) {
    std::ifstream in(std::filesystem::path(directory_) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The credits on rows 1 to 6 as the program left them, and the shell's
  // report of its exit status under them.
  void ExpectCreditsAndStatusZero() {
    EXPECT_TRUE(session_->WaitForRow(8, "korvan ended: 0")) << session_->Screen();
    EXPECT_EQ(session_->Row(1), std::string(23, ' ') + "KORVAN Switch Code Generator v1.01");
    EXPECT_NE(session_->Row(2).find("Copyright (C) 2026 ZEP Software"), std::string::npos);
    const std::string recommendation = session_->Row(4);
    const std::size_t start = recommendation.find_first_not_of(' ');
    ASSERT_NE(start, std::string::npos) << session_->Screen();
    std::string rule(start, ' ');
    for (std::size_t i = start; i < recommendation.size(); ++i) rule += "─";
    EXPECT_EQ(session_->Row(3), rule);
    EXPECT_EQ(session_->Row(5), rule);
    EXPECT_NE(recommendation.find(".example"), std::string::npos);
    EXPECT_NE(session_->Row(6).find("ZEP Software"), std::string::npos);
    EXPECT_EQ(session_->Row(7), "");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory_) / "KORVSET.TXT"));
  }

  std::string directory_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(KorvanSession, StartsWithThePanelAllSwitchesDown) {
  TmuxSession& korvan = Start();
  EXPECT_TRUE(WaitForPanel(kStartPanel)) << korvan.Screen();
  EXPECT_EQ(CellAt(18, 24).foreground, 9);  // "OFF" in light red
  EXPECT_EQ(CellAt(3, 8).foreground, 4);    // the frame in blue
  EXPECT_EQ(CellAt(3, 8).background, 7);    // on light grey
  EXPECT_EQ(CellAt(14, 22).background, 0);  // the LED window is black
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory_) / "KORVAN.INI"));
}

TEST_F(KorvanSession, AFrequencyShowsItsDigitsSwitchesAndActualLine) {
  TmuxSession& korvan = Start();
  Type("146.52");
  EXPECT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  // Switches 1, 2, 3, 5, 6, 7, 9, 11 and 15 UP: their lamps are lit.
  EXPECT_EQ(Cells(6, 12, 69), "▄▄  ▄▄  ▄▄      ▄▄  ▄▄  ▄▄      ▄▄      ▄▄              ▄▄");
  EXPECT_EQ(Cells(13, 49, 69), std::string(21, ' '));

  Type("146.0026");
  EXPECT_TRUE(WaitForLed("146.0026")) << korvan.Screen();
  EXPECT_TRUE(korvan.WaitUntil([&] { return Cells(13, 49, 69) == "  Actual: 146.0050   "; }))
      << korvan.Screen();
}

TEST_F(KorvanSession, ErrorBoxAndHelpCloseWithEscAndLeaveThePanel) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  const std::string panel = Panel();

  Type("9.5");
  EXPECT_TRUE(korvan.WaitForText("Error: Incorrect entry format")) << korvan.Screen();
  korvan.SendKeys({"Enter", "Space"});  // only ESC closes a box
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();

  korvan.SendKeys({"F1"});
  EXPECT_TRUE(korvan.WaitForText("KORVAN Help")) << korvan.Screen();
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
}

TEST_F(KorvanSession, ReverseLookupSetsTheSwitchesByHand) {
  TmuxSession& korvan = Start();
  korvan.SendKeys({"M-r"});
  EXPECT_TRUE(korvan.WaitUntil([&] {
    return korvan.Row(18).find("■ Reverse Lookup ■") != std::string::npos;
  })) << korvan.Screen();
  korvan.SendKeys({"End", "Space", "Left", "Space"});
  EXPECT_TRUE(WaitForLed(" 51.7000")) << korvan.Screen();
  EXPECT_EQ(Cells(8, 63, 66), "[14]");
  korvan.SendKeys({"Left", "Space"});  // switch 13: channel code 1
  EXPECT_TRUE(WaitForLed(" 51.6950")) << korvan.Screen();
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(korvan.WaitUntil([&] {
    return korvan.Row(18).find("LogFile: OFF") != std::string::npos;
  })) << korvan.Screen();
  EXPECT_EQ(Cells(8, 59, 62), " 13 ");
}

TEST_F(KorvanSession, AltLSwitchesLoggingAndWritesOneHeaderPerSwitchOn) {
  TmuxSession& korvan = Start();
  korvan.SendKeys({"M-l"});
  EXPECT_TRUE(korvan.WaitUntil([&] { return Cells(18, 24, 26) == "ON "; })) << korvan.Screen();
  EXPECT_EQ(CellAt(18, 24).foreground, 10);  // light green
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  korvan.SendKeys({"M-l"});
  EXPECT_TRUE(korvan.WaitUntil([&] { return Cells(18, 24, 26) == "OFF"; })) << korvan.Screen();
  Type("30.5");
  ASSERT_TRUE(WaitForLed(" 30.5000")) << korvan.Screen();

  const std::string log = File("KORVAN.LOG");
  ASSERT_EQ(log.size(), 47u + 75u) << log;
  EXPECT_EQ(log.substr(0, 26), "\r\nLogfile session open at ");
  EXPECT_EQ(log.substr(47, 13), "  146.5200 = ");
}

TEST_F(KorvanSession, AltXLeavesTheCreditsOnTheTerminalAndExitsWithZero) {
  TmuxSession& korvan = Start();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  korvan.SendKeys({"M-x"});
  ExpectCreditsAndStatusZero();
}

TEST_F(KorvanSession, CtrlCLeavesTheSameWay) {
  TmuxSession& korvan = Start();
  korvan.SendKeys({"C-c"});
  ExpectCreditsAndStatusZero();
}

}  // namespace
}  // namespace korvan::testing
