// korvan.exe under wine in a tmux pane, driven as a user drives it: wine's
// console puts the cells of KORVAN's screen buffer on the pane and hands the
// keys tmux types over as key records. The Linux build runs beside it in a
// pane of its own as the measure of what the screen should show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/terminal/korvan_terminal_rig.h"
#include "tests/windows/wine_command.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

// Wine's first start in the run's prefix loads its whole system.
constexpr std::chrono::milliseconds kWinePatience = std::chrono::minutes(2);

const std::string kNotice[] = {"KORVAN needs a window", "of at least 80 x 25",
                               "(this one is 70 x 20)"};


// The Linux build in a pane and a directory of its own.
class LinuxKorvan {
 public:
  explicit LinuxKorvan(int columns = 80, int rows = 25) {
    SessionOptions options;
    options.directory = directory_;
    options.columns = columns;
    options.rows = rows;
    session_ = std::make_unique<TmuxSession>(
        ShellQuote(kKorvan) + "; echo \"korvan ended: $?\"; exec sleep 600", options);
  }
  ~LinuxKorvan() {
    if (session_->Screen().find("korvan ended:") == std::string::npos) {
      session_->SendKeys({"C-c"});
      session_->WaitForText("korvan ended:");
    }
    session_.reset();
  }

  TmuxSession& session() { return *session_; }
  std::string File(const std::string& name) { return FileBytes(directory_ + "/" + name); }

 private:
  ScratchDirectory scratch_;
  const std::string directory_ = scratch_.path().string();
  std::unique_ptr<TmuxSession> session_;
};

class KorvanOnWine : public KorvanSession {
 protected:
  KorvanOnWine() {
    program_ = WineKorvanCommand();
    startPatience_ = kWinePatience;
    creditsInColor_ = false;
  }

  // korvan.exe in a pane of the given size, until it shows `text`.
  void StartIn(int columns, int rows, const std::string& text) {
    SessionOptions options;
    options.directory = directory_;
    options.columns = columns;
    options.rows = rows;
    session_ = std::make_unique<TmuxSession>(
        WineKorvanCommand() + "; echo \"korvan ended: $?\"; exec sleep 600", options);
    ASSERT_TRUE(session_->WaitUntil(
        [&] { return session_->Screen().find(text) != std::string::npos; }, kWinePatience))
        << session_->Screen();
  }

  // Both panes show the same, and it holds `text`.
  bool WaitForSameScreens(TmuxSession& native, const std::string& text) {
    return session_->WaitUntil([&] {
      const std::string shown = session_->Screen();
      return shown.find(text) != std::string::npos && shown == native.Screen();
    });
  }
  void BothType(TmuxSession& native, const std::string& text) {
    Type(text);
    native.SendText(text);
    native.SendKeys({"Enter"});
  }
  void BothPress(TmuxSession& native, const std::vector<std::string>& keyNames) {
    session_->SendKeys(keyNames);
    native.SendKeys(keyNames);
  }
};

TEST_F(KorvanOnWine, ShowsWhatTheLinuxBuildShowsAndLeavesTheSameSheet) {
  TmuxSession& korvan = Start();
  LinuxKorvan reference;
  TmuxSession& native = reference.session();
  ASSERT_TRUE(WaitForSameScreens(native, "Enter Frequency:")) << korvan.Screen() << native.Screen();
  EXPECT_EQ(CellAt(3, 8).foreground, 4);    // the frame in blue
  EXPECT_EQ(CellAt(3, 8).background, 7);    // on light grey
  EXPECT_EQ(CellAt(18, 24).foreground, 9);  // "OFF" in light red

  BothType(native, "146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  EXPECT_TRUE(WaitForSameScreens(native, "Enter Frequency:")) << korvan.Screen() << native.Screen();

  BothPress(native, {"F1"});
  ASSERT_TRUE(WaitForSameScreens(native, "KORVAN Help")) << korvan.Screen() << native.Screen();
  BothPress(native, {"Escape"});
  ASSERT_TRUE(korvan.WaitUntil([&] {
    return korvan.Screen().find("KORVAN Help") == std::string::npos;
  })) << korvan.Screen();
  EXPECT_TRUE(WaitForSameScreens(native, "Enter Frequency:")) << korvan.Screen() << native.Screen();

  // Ctrl+S saves 146.52 into channel 3, so that the sheet has a channel.
  BothPress(native, {"C-s"});
  ASSERT_TRUE(WaitForRowWith(18, "Save this frequency? [Y/N]")) << korvan.Screen();
  session_->SendText("y");
  native.SendText("y");
  ASSERT_TRUE(WaitForRowWith(18, "Save to which channel [1-16]?")) << korvan.Screen();
  BothType(native, "3");
  ASSERT_TRUE(WaitForRowWith(18, "Alpha:")) << korvan.Screen();
  BothType(native, "Repeater");
  ASSERT_TRUE(korvan.WaitUntil([&] {
    return File("KORVAN.INI").find("Repeater") != std::string::npos;
  })) << korvan.Screen();
  EXPECT_TRUE(WaitForSameScreens(native, "Enter Frequency:")) << korvan.Screen() << native.Screen();

  BothPress(native, {"M-x"});
  ExpectCreditsAndStatusZero();
  ASSERT_TRUE(native.WaitForText("korvan ended: 0")) << native.Screen();
  EXPECT_NE(File("KORVSET.TXT").find("146.5200"), std::string::npos) << File("KORVSET.TXT");
  EXPECT_EQ(File("KORVSET.TXT"), reference.File("KORVSET.TXT"));
  EXPECT_EQ(File("KORVAN.INI"), reference.File("KORVAN.INI"));
}

TEST_F(KorvanOnWine, LogsFromTheStartAndCtrlCLeavesThroughTheExitPath) {
  TmuxSession& korvan = Start("/log");
  ASSERT_TRUE(WaitForRowWith(18, "LogFile: ON")) << korvan.Screen();
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  korvan.SendKeys({"C-c"});
  ExpectCreditsAndStatusZero();
  EXPECT_NE(File("KORVAN.LOG").find("146.52"), std::string::npos) << File("KORVAN.LOG");
}

TEST_F(KorvanOnWine, ABiggerConsoleShowsTheScreenInItsMiddle) {
  StartIn(100, 30, "Enter Frequency:");
  LinuxKorvan reference(100, 30);
  EXPECT_TRUE(WaitForSameScreens(reference.session(), "Enter Frequency:"))
      << session_->Screen() << reference.session().Screen();
  EXPECT_EQ(session_->Row(5).find("╔"), 17u);
  EXPECT_EQ(session_->Rows().size(), 30u);
  EXPECT_EQ(session_->Row(1), "");
}

// The Linux build's notice, with the console's own need: it has no 24-row mode.
TEST_F(KorvanOnWine, ASmallConsoleShowsTheNoticeOfTheLinuxBuild) {
  StartIn(70, 20, kNotice[1]);
  EXPECT_EQ(session_->Row(9), std::string(24, ' ') + kNotice[0]) << session_->Screen();
  EXPECT_EQ(session_->Row(10), std::string(25, ' ') + kNotice[1]) << session_->Screen();
  EXPECT_EQ(session_->Row(11), std::string(24, ' ') + kNotice[2]) << session_->Screen();
  // The program runs on behind the notice, and leaves as it always does.
  session_->SendKeys({"C-c"});
  EXPECT_TRUE(session_->WaitForText("korvan ended: 0")) << session_->Screen();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory_) / "KORVSET.TXT"));
}

TEST_F(KorvanOnWine, CompilePrintsItsTwoLinesOnTheConsole) {
  WriteFile("KORVAN.INI", "[KORVAN]\r\nCHAN=\"1\" FREQ=\"146.52\" TAG=\"Repeater\"\r\n");
  SessionOptions options;
  options.directory = directory_;
  session_ = std::make_unique<TmuxSession>(
      WineKorvanCommand() + " /compile; echo \"korvan ended: $?\"; exec sleep 600", options);
  ASSERT_TRUE(session_->WaitUntil(
      [&] { return session_->Screen().find("korvan ended:") != std::string::npos; }, kWinePatience))
      << session_->Screen();
  EXPECT_EQ(session_->Row(1), "Compiling KORVSET.TXT from KORVAN.INI...");
  EXPECT_EQ(session_->Row(2), "Done.");
  EXPECT_EQ(session_->Row(3), "");
  EXPECT_EQ(session_->Row(4), "korvan ended: 0");
  EXPECT_NE(File("KORVSET.TXT").find("146.5200"), std::string::npos);
}

// The one-shot answers and plain mode of korvan.exe, set against the Linux
// build's: the same lines, and the same files from the same entries.
class KorvanOnWineInLines : public KorvanOnWine {
 protected:
  // korvan.exe in a pane until it has ended.
  void RunInPane(const std::string& arguments, int columns = 80) {
    SessionOptions options;
    options.directory = directory_;
    options.columns = columns;
    session_ = std::make_unique<TmuxSession>(
        WineKorvanCommand() + " " + arguments + "; echo \"korvan ended: $?\"; exec sleep 600",
        options);
  }
  // The files the session left, the log's times of day and the Windows
  // streams' CR before each line end left out.
  static std::map<std::string, std::string> FilesIn(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("KORV", 0) == 0 || name.rfind("101", 0) == 0) {
        files[name] = std::regex_replace(FileBytes(entry.path().string()),
                                         std::regex(" \\d\\d:\\d\\d:\\d\\d\r\n"), " hh:mm:ss\r\n");
      }
    }
    return files;
  }
  static std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
  }
};

const char* const kPlainLines[] = {"146.52", "s 3 Fire; \"dispatch\" = 2", "r 14 15",
                                   "s 5 Band top", "l", "146", "l", "30", "c", "q"};

TEST_F(KorvanOnWineInLines, OneShotAnswersOnTheConsoleTouchNoFile) {
  RunInPane("146.52 155.1234 9.5", 100);
  ASSERT_TRUE(session_->WaitUntil(
      [&] { return session_->Screen().find("korvan ended:") != std::string::npos; }, kWinePatience))
      << session_->Screen();
  EXPECT_EQ(session_->Row(1), "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14");
  EXPECT_EQ(session_->Row(2),
            "155.1234 MHz (actual 155.1250 MHz): up 1 3 4 5 9 10 12 13 15; down 2 6 7 8 11 14");
  EXPECT_EQ(session_->Row(3), "9.5:");
  EXPECT_EQ(session_->Row(4), "Error: Incorrect entry format, or frequency out of range");
  EXPECT_TRUE(session_->WaitForText("korvan ended: 1")) << session_->Screen();
  EXPECT_TRUE(FilesIn(directory_).empty());
}

TEST_F(KorvanOnWineInLines, PlainModeOnTheConsoleAndThroughAPipeLeavesTheLinuxBuildsFiles) {
  std::string input = "printf '%s\\n'";
  for (const char* line : kPlainLines) input += " " + ShellQuote(line);
  const ScratchDirectory linuxRun;
  const std::string linux = linuxRun.path().string();
  ASSERT_EQ(std::system(("cd " + ShellQuote(linux) + " && " + input + " | " + ShellQuote(kKorvan) +
                         " /LOG --plain >out")
                            .c_str()),
            0);
  const std::map<std::string, std::string> linuxFiles = FilesIn(linux);
  ASSERT_EQ(linuxFiles.size(), 4u);  // the settings, the log and both sheets

  // On the console it asks, as on a terminal.
  RunInPane("/LOG --plain", 120);
  ASSERT_TRUE(session_->WaitUntil(
      [&] { return session_->Screen().find("Enter Frequency:") != std::string::npos; },
      kWinePatience))
      << session_->Screen();
  for (const char* line : kPlainLines) Type(line);
  ASSERT_TRUE(session_->WaitForText("korvan ended: 0")) << session_->Screen();
  EXPECT_NE(session_->Screen().find("Channel 5: 51.7000 MHz: up 14 15; down 1 2 3 4 5 6 7 8 9 10 "
                                    "11 12 13; Band top"),
            std::string::npos)
      << session_->Screen();
  EXPECT_EQ(FilesIn(directory_), linuxFiles);

  const ScratchDirectory pipedRun;
  const std::string piped = pipedRun.path().string();
  ASSERT_EQ(std::system(("cd " + ShellQuote(piped) + " && " + input + " | " + WineKorvanCommand() +
                         " /LOG --plain >out")
                            .c_str()),
            0);
  EXPECT_EQ(FilesIn(piped), linuxFiles);
  // Its lines are the Linux build's, with the console's line ends.
  EXPECT_EQ(WithoutCarriageReturns(FileBytes(piped + "/out")), FileBytes(linux + "/out"));
}

}  // namespace
}  // namespace korvan::testing
