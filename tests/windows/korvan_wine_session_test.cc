// korvan.exe under wine in a tmux pane, driven as a user drives it: wine's
// console puts the cells of KORVAN's screen buffer on the pane and hands the
// keys tmux types over as key records. The Linux build runs beside it in a
// pane of its own as the measure of what the screen should show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/terminal/korvan_terminal_rig.h"
#include "tests/windows/wine_command.h"

namespace korvan::testing {
namespace {

// Wine's first start in the run's prefix loads its whole system.
constexpr std::chrono::milliseconds kWinePatience = std::chrono::minutes(2);

const std::string kNotice[] = {"KORVAN needs a window", "of at least 80 x 25",
                               "(this one is 70 x 20)"};

std::string MakeDirectory() {
  char pattern[] = "/tmp/korvan-wine-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The Linux build in a pane and a directory of its own.
class LinuxKorvan {
 public:
  explicit LinuxKorvan(int columns = 80, int rows = 25) : directory_(MakeDirectory()) {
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
    std::filesystem::remove_all(directory_);
  }

  TmuxSession& session() { return *session_; }
  std::string File(const std::string& name) { return ReadFile(directory_ + "/" + name); }

 private:
  std::string directory_;
  std::unique_ptr<TmuxSession> session_;
};

class KorvanOnWine : public KorvanSession {
 protected:
  KorvanOnWine() {
    program_ = WineKorvanCommand();
    startPatience_ = kWinePatience;
    creditsInColour_ = false;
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

}  // namespace
}  // namespace korvan::testing
