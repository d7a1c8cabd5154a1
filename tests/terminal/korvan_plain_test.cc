// Plain mode and the one-shot answers as the user meets them: typed on a
// terminal that says it is dumb, piped in from a script, asked from the
// shell. The same session typed into the full screen leaves the same files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

const std::string kEscapedTag = "Fire; \"dispatch\" = 2";

// What plain mode is given, a line each, and what the full screen is typed.
const char* const kPlainLines[] = {"146.52", "s 3 Fire; \"dispatch\" = 2", "r 2 3 5 6 7 9 11 15",
                                   "s 5 Looked up", "l", "146", "l", "30", "101.101", "c", "q"};

class KorvanPlain : public KorvanSession {
 protected:
  // Every file of the directory, the log's times of day left out: the runs
  // open their sessions at other seconds.
  std::map<std::string, std::string> FilesLeft() {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("KORV", 0) == 0 || name.rfind("101", 0) == 0) {
        files[name] = std::regex_replace(File(name), std::regex(" \\d\\d:\\d\\d:\\d\\d\r\n"),
                                         " hh:mm:ss\r\n");
      }
    }
    return files;
  }
  void RemoveFiles() {
    for (const auto& [name, bytes] : FilesLeft()) std::filesystem::remove(directory_ + "/" + name);
  }
  // KORVAN with `arguments` in the directory, the shell's `input` on its
  // standard input; answers the exit status.
  int RunInShell(const std::string& input, const std::string& arguments) {
    const std::string command = "cd " + ShellQuote(directory_) + " && " + input + " | " +
                                ShellQuote(kKorvan) + " " + arguments + " >out 2>err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The full screen's way to the same files as kPlainLines.
  void TypeTheSessionIntoTheFullScreen() {
    TmuxSession& korvan = Start("/LOG");
    Type("146.52");
    ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
    SaveInto("3", kEscapedTag);
    korvan.SendKeys({"M-r"});
    ASSERT_TRUE(WaitForRowWith(18, "Reverse Lookup")) << korvan.Screen();
    // Switch 1 DOWN takes 4096 channels off code 7636 of 146.52.
    korvan.SendKeys({"Space"});
    ASSERT_TRUE(WaitForLed("167.0000")) << korvan.Screen();
    korvan.SendKeys({"Escape"});
    ASSERT_TRUE(WaitForRowWith(18, "Enter Frequency:")) << korvan.Screen();
    SaveInto("5", "Looked up");
    korvan.SendKeys({"M-l"});
    ASSERT_TRUE(WaitForRowWith(18, "OFF")) << korvan.Screen();
    Type("146");
    ASSERT_TRUE(WaitForLed("146.0000")) << korvan.Screen();
    korvan.SendKeys({"M-l"});
    ASSERT_TRUE(WaitForRowWith(18, "ON")) << korvan.Screen();
    Type("30");
    ASSERT_TRUE(WaitForLed(" 30.0000")) << korvan.Screen();
    Type("101.101");
    ASSERT_TRUE(korvan.WaitForText("Done - Press ESC to close")) << korvan.Screen();
    korvan.SendKeys({"Escape"});
    ASSERT_TRUE(korvan.WaitUntil([&] { return korvan.Screen().find("Done -") == std::string::npos; }));
    korvan.SendKeys({"C-p"});
    ASSERT_TRUE(korvan.WaitForText("ESC to exit")) << korvan.Screen();
    korvan.SendKeys({"Escape"});
    ASSERT_TRUE(WaitForRowWith(18, "Enter Frequency:")) << korvan.Screen();
    korvan.SendKeys({"M-x"});
    ASSERT_TRUE(korvan.WaitForText("korvan ended: 0")) << korvan.Screen();
  }
  void SaveInto(const std::string& channel, const std::string& tag) {
    session_->SendKeys({"C-s"});
    ASSERT_TRUE(WaitForRowWith(18, "Save this frequency? [Y/N]")) << session_->Screen();
    session_->SendText("y");
    ASSERT_TRUE(WaitForRowWith(18, "Save to which channel [1-16]?")) << session_->Screen();
    Type(channel);
    ASSERT_TRUE(WaitForRowWith(18, "Alpha:")) << session_->Screen();
    Type(tag);
    ASSERT_TRUE(WaitForRowWith(18, "Enter Frequency:")) << session_->Screen();
  }
};

TEST_F(KorvanPlain, ADumbTerminalAndAPipeLeaveTheFullScreensFiles) {
  TypeTheSessionIntoTheFullScreen();
  const std::map<std::string, std::string> fullScreen = FilesLeft();
  ASSERT_EQ(fullScreen.size(), 5u);  // the settings, the log, both sheets, the guide
  EXPECT_NE(fullScreen.at("KORVAN.INI").find("TAG=\"Fire\x7f" "3B \x7f" "22dispatch\x7f" "22 \x7f" "3D 2\""),
            std::string::npos);
  RemoveFiles();

  // TERM=dumb alone chooses plain mode; the prompt shows that it reads.
  program_ = "env";
  SessionOptions wide;
  wide.columns = 160;  // each answer on one row
  TmuxSession& korvan = Start("TERM=dumb " + ShellQuote(kKorvan) + " /LOG", wide);
  const std::string transcript = directory_ + "/transcript";
  korvan.PipeOutputTo(transcript);
  const std::string answers[] = {
      "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14",
      "Channel 3: 146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14; " + kEscapedTag,
      "167.0000 MHz: up 2 3 5 6 7 9 11 15; down 1 4 8 10 12 13 14",
      "Channel 5: 167.0000 MHz: up 2 3 5 6 7 9 11 15; down 1 4 8 10 12 13 14; Looked up",
      "LogFile: OFF",
      "146.0000 MHz: up 1 2 3 4 8 9 10 11 15; down 5 6 7 12 13 14",
      "LogFile: ON",
      "30.0000 MHz: up 1 6 7 8 9 11 14 15; down 2 3 4 5 10 12 13",
      "Done.",
      "Channel 16: empty",
      "korvan ended: 0",
  };
  for (std::size_t i = 0; i < std::size(kPlainLines); ++i) {
    Type(kPlainLines[i]);
    ASSERT_TRUE(korvan.WaitForText(answers[i])) << korvan.Screen();
  }
  EXPECT_EQ(FilesLeft(), fullScreen);
  const std::string written = File("transcript");
  EXPECT_NE(written.find("Enter Frequency: "), std::string::npos) << written;
  // No cursor addressing, colours or box drawing: no escape byte at all.
  EXPECT_EQ(written.find('\x1b'), std::string::npos) << written;
  std::filesystem::remove(transcript);
  RemoveFiles();

  std::string input = "printf '%s\\n'";
  for (const char* line : kPlainLines) input += " " + ShellQuote(line);
  EXPECT_EQ(RunInShell(input, "/LOG --plain"), 0);
  const std::string out = File("out");
  EXPECT_EQ(out.find("Enter Frequency:"), std::string::npos) << out;
  for (const std::string& answer : answers) {
    if (answer.rfind("korvan", 0) == 0) continue;  // the shell's, not KORVAN's
    EXPECT_NE(out.find(answer + "\n"), std::string::npos) << answer;
  }
  EXPECT_EQ(File("err"), "");
  std::filesystem::remove(directory_ + "/out");
  std::filesystem::remove(directory_ + "/err");
  EXPECT_EQ(FilesLeft(), fullScreen);
}

// Ctrl+C leaves plain mode the way q does, as it leaves the full screen the
// way ALT+X does: the sheets are written and the credits shown.
TEST_F(KorvanPlain, CtrlCLeavesAsQDoes) {
  program_ = "env";
  TmuxSession& korvan = Start("TERM=dumb " + ShellQuote(kKorvan));
  Type("146.52");
  ASSERT_TRUE(korvan.WaitForText("146.5200 MHz: up")) << korvan.Screen();
  Type("s 2 Simplex");
  ASSERT_TRUE(korvan.WaitForText("Channel 2: 146.5200 MHz")) << korvan.Screen();
  korvan.SendKeys({"C-c"});
  ASSERT_TRUE(korvan.WaitForText("korvan ended: 0")) << korvan.Screen();
  EXPECT_EQ(korvan.Row(7), "Enter Frequency: ^C") << korvan.Screen();
  EXPECT_EQ(korvan.Row(8), "KORVAN Switch Code Generator v1.01") << korvan.Screen();
  EXPECT_NE(File("KORVSET.TXT").find("146.5200 [Simplex]"), std::string::npos) << File("KORVSET.TXT");
}

TEST_F(KorvanPlain, OneShotAnswersNeedNoTerminalAndTouchNoFile) {
  EXPECT_EQ(RunInShell("true", "146.52 155.1234"), 0);
  EXPECT_EQ(File("out"),
            "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14\n"
            "155.1234 MHz (actual 155.1250 MHz): up 1 3 4 5 9 10 12 13 15; down 2 6 7 8 11 14\n");
  EXPECT_EQ(File("err"), "");
  EXPECT_EQ(RunInShell("true", "--up 1,2,3,5,6,7,9,11,15 9.5"), 1);
  EXPECT_EQ(File("out"), "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14\n");
  EXPECT_EQ(File("err").rfind("9.5:\nError: Incorrect entry format, or frequency out of range\n", 0),
            0u)
      << File("err");
  EXPECT_EQ(RunInShell("true", "--up 1,2,3"), 1);
  EXPECT_EQ(File("err").rfind("Note that the only valid settings for switches 14\n", 0), 0u);
  std::filesystem::remove(directory_ + "/out");
  std::filesystem::remove(directory_ + "/err");
  EXPECT_TRUE(std::filesystem::is_empty(directory_));
}

// The words a screen reader and a braille line want, through a pipe: help by
// name, the brief answers switched on in plain mode and asked of the
// one-shot answers, and a lookup saved with s.
TEST_F(KorvanPlain, HelpBriefAnswersAndSavingALookupThroughAPipe) {
  EXPECT_EQ(RunInShell("printf 'help\\nb\\n146.52\\nr 1 2 3 5 14 15\\ns 1 Fire\\nq\\n'", "--plain"), 0);
  const std::string out = File("out");
  EXPECT_NE(out.find("Type help for the commands; q leaves.\n"
                     "Type a frequency in MHz, such as 146.52, or one of these:\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Brief answers: ON\n"
                     "146.52: up 1 2 3 5 6 7 9 11 15\n"
                     "14.58: up 1 2 3 5 14 15\n"
                     "Channel 1: 14.58, Fire\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(RunInShell("true", "--brief 146.52 10.745"), 0);
  EXPECT_EQ(File("out"), "146.52: up 1 2 3 5 6 7 9 11 15\n10.745: up 1-15\n");
  EXPECT_EQ(File("err"), "");
}

}  // namespace
}  // namespace korvan::testing
