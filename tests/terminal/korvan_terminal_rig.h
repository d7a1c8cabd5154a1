// build/korvan in tmux at 80 x 25, driven as a user drives it, in a fresh
// directory of its own: the fixture that the terminal suites share.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "testing/program_title.h"
#include "tests/terminal/tmux_session.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {

inline const std::string kKorvan = std::string(KORVAN_BINARY_DIR) + "/korvan";

// The LED digits 0 to 9, rows 14 to 17.
inline const char* const kLedGlyphs[10][4] = {
    {"▄▀▀▀▄", "▀   ▀", "█   █", " ▀▀▀ "}, {"    ▄", "    ▀", "    █", "     "},
    {" ▀▀▀▄", " ▄▄▄▀", "█    ", " ▀▀▀ "}, {" ▀▀▀▄", " ▄▄▄▀", "    █", " ▀▀▀ "},
    {"▄   ▄", "▀▄▄▄▀", "    █", "     "}, {"▄▀▀▀ ", "▀▄▄▄ ", "    █", " ▀▀▀ "},
    {"▄▀▀▀ ", "▀▄▄▄ ", "█   █", " ▀▀▀ "}, {" ▀▀▀▄", "    ▀", "    █", "     "},
    {"▄▀▀▀▄", "▀▄▄▄▀", "█   █", " ▀▀▀ "}, {"▄▀▀▀▄", "▀▄▄▄▀", "    █", " ▀▀▀ "},
};

// Columns 15 to 66 of LED row `row` (0 to 3) showing `digits` ("146.5200",
// a blank for a dark position).
inline std::string LedRow(const std::string& digits, int row) {
  auto glyph = [&](char digit) {
    return digit == ' ' ? std::string(5, ' ') : std::string(kLedGlyphs[digit - '0'][row]);
  };
  std::string text = glyph(digits[0]) + "  " + glyph(digits[1]) + "  " + glyph(digits[2]);
  text += std::string("   ") + (row == 3 ? "▀" : " ") + "   ";
  text += glyph(digits[4]) + "  " + glyph(digits[5]) + "  " + glyph(digits[6]) + "  " +
          glyph(digits[7]);
  return text;
}

class KorvanSession : public ::testing::Test {
 protected:
  // KORVAN writes its sheet on the way out, also when tmux hangs up on it: let
  // it finish before its directory goes.
  void TearDown() override {
    if (session_ && session_->Screen().find("korvan ended:") == std::string::npos) {
      session_->SendKeys({"C-c"});
      session_->WaitForText("korvan ended:");
    }
    session_.reset();
  }

  // Starts KORVAN and waits for the panel. The shell notes the terminal
  // modes before and after it, and KORVAN's process id, in files of its own.
  TmuxSession& Start(const std::string& arguments = "", SessionOptions options = {}) {
    options.directory = directory_;
    // The shell stays after KORVAN so that the terminal it gave back can be read.
    session_ = std::make_unique<TmuxSession>(
        "stty -g > " + kModesBefore + "; sh -c 'echo $$ > " + kPidFile + "; exec \"$0\" \"$@\"' " +
            program_ + " " + arguments + "; echo \"korvan ended: $?\"; stty -g > " +
            kModesAfter + "; exec sleep 600",
        options);
    EXPECT_TRUE(session_->WaitUntil(
        [&] { return session_->Screen().find("Enter Frequency:") != std::string::npos; },
        startPatience_))
        << session_->Screen();
    return *session_;
  }

  int KorvanPid() { return std::atoi(File(kPidFile).c_str()); }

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

  // Rows 3 to 23, where the front panel stands.
  std::string Panel() {
    std::string panel;
    for (int row = 3; row <= 23; ++row) panel += session_->Row(row) + "\n";
    return panel;
  }
  // Rows 1 to 25, whatever the window's size.
  std::string Screen80x25() {
    const std::vector<std::string> rows = session_->Rows();
    std::string screen;
    for (std::size_t row = 0; row < 25; ++row) {
      screen += (row < rows.size() ? rows[row] : "") + "\n";
    }
    return screen;
  }
  // The 25 x 80 screen as it stands `top` rows down and `left` columns into
  // a larger window, in the form of Screen80x25.
  std::string ScreenAt(int top, int left) {
    const std::vector<StyledRow> rows = session_->StyledRows();
    std::string screen;
    for (int row = top; row < top + 25; ++row) {
      std::string text;
      for (int col = left; row < static_cast<int>(rows.size()) && col < left + 80 &&
                           col < static_cast<int>(rows[row].size());
           ++col) {
        text += rows[row][col].glyph;
      }
      screen += text.substr(0, text.find_last_not_of(' ') + 1) + "\n";
    }
    return screen;
  }
  // `rowShift` is -1 in a window of 24 rows that leaves row 1 out.
  // The files in which the shell notes the terminal's modes and KORVAN's
  // process, made beforehand and writable by anyone, for a test that then
  // takes away the right to make files in the folder.
  void MakeTheShellsNotes() {
    for (const std::string& name : {kModesBefore, kModesAfter, kPidFile}) {
      WriteFile(name, "");
      std::filesystem::permissions(std::filesystem::path(directory_) / name,
                                   std::filesystem::perms(0666));
    }
  }

  // CTRL+S, then "y" and `channel` to the save dialog's questions, each
  // typed once it stands on row 18, up to the tag field.
  void OpenTagFieldOf(const std::string& channel) {
    session_->SendKeys({"C-s"});
    ASSERT_TRUE(WaitForRowWith(18, "Save this frequency? [Y/N]")) << session_->Screen();
    session_->SendText("y");
    ASSERT_TRUE(WaitForRowWith(18, "Save to which channel [1-16]?")) << session_->Screen();
    Type(channel);
    ASSERT_TRUE(WaitForRowWith(18, "Alpha:")) << session_->Screen();
  }
  bool WaitForLed(const std::string& digits, int rowShift = 0) {
    return session_->WaitUntil([&] {
      for (int row = 0; row < 4; ++row) {
        if (Cells(14 + rowShift + row, 15, 66) != LedRow(digits, row)) return false;
      }
      return true;
    });
  }
  bool WaitForPanel(const std::string& panel) {
    return session_->WaitUntil([&] { return Panel() == panel; });
  }
  bool WaitForRowWith(int row, const std::string& text) {
    return session_->WaitUntil([&] { return session_->Row(row).find(text) != std::string::npos; });
  }
  bool WaitForCells(int row, int from, int to, const std::string& text) {
    return session_->WaitUntil([&] { return Cells(row, from, to) == text; });
  }
  void Type(const std::string& text) {
    session_->SendText(text);
    session_->SendKeys({"Enter"});
  }
  std::string File(const std::string& name) {
    return FileBytes(std::filesystem::path(directory_) / name);
  }
  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(std::filesystem::path(directory_) / name, std::ios::binary) << bytes;
  }

  // The credits on rows 1 to 6 as the program left them, and the shell's
  // report of its exit status under them.
  void ExpectCreditsAndStatusZero() {
    EXPECT_TRUE(session_->WaitForRow(8, "korvan ended: 0")) << session_->Screen();
    EXPECT_EQ(session_->Row(1), std::string(23, ' ') + kProgramTitleLine);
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
    // In their colours: yellow lines, white rules, on black.
    if (!creditsInColor_) return;
    EXPECT_EQ(CellAt(1, 24).foreground, 11);
    EXPECT_EQ(CellAt(1, 24).background, 0);
    EXPECT_EQ(CellAt(3, static_cast<int>(start) + 1).foreground, 15);
    EXPECT_EQ(CellAt(4, static_cast<int>(start) + 1).foreground, 11);
  }

  // Once KORVAN has ended: the modes as the shell had them, the main screen
  // back and the cursor shown.
  void ExpectTerminalGivenBack() {
    ASSERT_TRUE(session_->WaitUntil([&] { return !File(kModesAfter).empty(); }))
        << session_->Screen();
    EXPECT_EQ(File(kModesAfter), File(kModesBefore));
    EXPECT_EQ(session_->Format("#{alternate_on}"), "0");
    EXPECT_EQ(session_->Format("#{cursor_flag}"), "1");
  }

  ScratchDirectory scratch_;
  const std::string directory_ = scratch_.path().string();
  std::unique_ptr<TmuxSession> session_;
  // The command that starts KORVAN, as sh reads it, and how long it may take
  // to show the panel.
  std::string program_ = ShellQuote(kKorvan);
  std::chrono::milliseconds startPatience_ = TmuxSession::kPatience;
  // The credits left on the terminal keep the screen's colours; wine's
  // console shows the user's buffer in its own default colours.
  bool creditsInColor_ = true;

 private:
  inline static const std::string kModesBefore = ".modes-before";
  inline static const std::string kModesAfter = ".modes-after";
  inline static const std::string kPidFile = ".korvan-pid";
};

}  // namespace korvan::testing
