// What the terminal does to KORVAN: resizes while a box or the guide is up,
// a window too small, the signals that end it and a suspend. KORVAN must come
// back whole or leave through its exit path, and give the terminal back.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

const std::string kNotice[] = {"KORVAN needs a window", "ALT+X or CTRL+C quits"};

char ProcessState(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
}

class KorvanFaults : public KorvanSession {
 public:
  // What the cases open before the fault strikes, with 146.52 on the panel.
  void OpenHelp() { session_->SendKeys({"F1"}); }
  void OpenEntryError() { Type("9.5"); }
  void OpenSaveQuestion() { session_->SendKeys({"C-s"}); }
  void OpenTagField() {
    ASSERT_NO_FATAL_FAILURE(OpenTagFieldOf("3"));
    session_->SendText("Fire");
  }

 protected:
  // Starts KORVAN with 146.52 on the panel and returns the panel.
  std::string StartWithAFrequency() {
    Start();
    Type("146.52");
    EXPECT_TRUE(WaitForLed("146.5200")) << session_->Screen();
    return Panel();
  }
  bool WaitForNotice() {
    return session_->WaitForText(kNotice[0]) && session_->WaitForText(kNotice[1]);
  }
  // Rows 3 to 23 of `panel` with the guide's box over it, done, after 101.101
  // was entered.
  static std::string PanelUnderDoneGuide(const std::string& panel) {
    auto repeat = [](const std::string& glyph, int count) {
      std::string text;
      for (int i = 0; i < count; ++i) text += glyph;
      return text;
    };
    const std::string box[] = {
        " ╔" + repeat("═", 35) + "╗ ",
        " ║     YOU FOUND THE EASTER EGG!     ║ ",
        " ║  Now generating a complete BC101  ║ ",
        " ║  frequency guide. [101GUIDE.LST]  ║ ",
        " ║  " + repeat("─", 31) + "  ║ ",
        " ║     Done - Press ESC to close     ║ ",
        " ╚" + repeat("═", 35) + "╝ ",
    };
    std::istringstream rows(panel);
    std::string result;
    int row = 3;
    for (std::string text; std::getline(rows, text); ++row) {
      if (row >= 4 && row <= 10) text = ReplaceColumns(text, 20, 58, box[row - 4]);
      // The field keeps the entry until the line editor runs again.
      if (row == 18) text = ReplaceColumns(text, 55, 62, "101.101 ");
      result += text + "\n";
    }
    return result;
  }

 private:
  // `text` (UTF-8) with its columns `from` to `to` replaced by `cells`.
  static std::string ReplaceColumns(const std::string& text, int from, int to,
                                    const std::string& cells) {
    std::vector<std::string> glyphs;
    for (std::size_t i = 0; i < text.size();) {
      const unsigned char lead = static_cast<unsigned char>(text[i]);
      const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      glyphs.push_back(text.substr(i, length));
      i += length;
    }
    glyphs.resize(std::max<std::size_t>(glyphs.size(), to), " ");
    std::string result;
    for (int col = 1; col < from; ++col) result += glyphs[col - 1];
    result += cells;
    for (std::size_t col = to + 1; col <= glyphs.size(); ++col) result += glyphs[col - 1];
    return result.substr(0, result.find_last_not_of(' ') + 1);
  }
};

struct Box {
  const char* name;
  void (KorvanFaults::*open)();
  std::string shows;  // once it is open
  bool fitsBesideThePanel;  // within the panel: it shows at 79 x 25 and 80 x 23
};

void PrintTo(const Box& box, std::ostream* out) { *out << box.name; }

const Box kBoxes[] = {
    {"Help", &KorvanFaults::OpenHelp, "KORVAN Help", false},
    {"EntryError", &KorvanFaults::OpenEntryError, "Error: Incorrect entry format", true},
};

class KorvanBoxResize : public KorvanFaults, public ::testing::WithParamInterface<Box> {};

// Larger, then narrower, then shorter, then 80 x 25 again: the box stays up
// through all of it and still closes with Esc. The larger window shows the
// screen in its middle; the smaller ones show the box where it fits, else
// the notice.
TEST_P(KorvanBoxResize, BoxSurvivesResizesAndStillCloses) {
  const std::string panel = StartWithAFrequency();
  TmuxSession& korvan = *session_;
  (this->*GetParam().open)();
  ASSERT_TRUE(korvan.WaitForText(GetParam().shows)) << korvan.Screen();
  const std::string withBox = Screen80x25();

  korvan.Resize(100, 30);
  EXPECT_TRUE(korvan.WaitUntil([&] { return ScreenAt(2, 10) == withBox; })) << korvan.Screen();
  EXPECT_EQ(korvan.Row(30), "");
  for (const auto& [columns, rows] : {std::pair{79, 25}, std::pair{80, 23}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    korvan.Resize(columns, rows);
    EXPECT_TRUE(korvan.WaitUntil([&] {
      return korvan.Format("#{window_width} #{window_height}") ==
             std::to_string(columns) + " " + std::to_string(rows);
    }));
    if (GetParam().fitsBesideThePanel) {
      EXPECT_TRUE(korvan.WaitForText(GetParam().shows)) << korvan.Screen();
    } else {
      EXPECT_TRUE(WaitForNotice()) << korvan.Screen();
      EXPECT_EQ(korvan.Screen().find(GetParam().shows), std::string::npos) << korvan.Screen();
    }
  }
  korvan.Resize(80, 25);
  EXPECT_TRUE(korvan.WaitUntil([&] { return Screen80x25() == withBox; })) << korvan.Screen();

  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
}

INSTANTIATE_TEST_SUITE_P(Boxes, KorvanBoxResize, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing can be seen behind the notice, so keys typed there are read and
// dropped instead of acting blind. Ctrl+Z, read in order behind them, tells
// when they have been read.
TEST_F(KorvanFaults, SmallWindowDropsTheKeysTypedBehindTheNotice) {
  TmuxSession& korvan = Start("/LOG");
  Type("146.52");
  ASSERT_TRUE(WaitForLed("146.5200")) << korvan.Screen();
  const std::string panel = Panel();

  korvan.Resize(60, 20);
  ASSERT_TRUE(WaitForNotice()) << korvan.Screen();
  EXPECT_EQ(korvan.Format("#{cursor_flag}"), "0");
  Type("30.5");
  korvan.SendKeys({"C-z"});
  const int pid = KorvanPid();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(korvan.WaitUntil([&] { return ProcessState(pid) == 'T'; })) << korvan.Screen();
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_TRUE(korvan.WaitUntil([&] { return korvan.Format("#{alternate_on}") == "1"; }));

  korvan.Resize(80, 25);
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  EXPECT_EQ(File("KORVAN.LOG").find(" 30.5000 = "), std::string::npos) << File("KORVAN.LOG");
}

TEST_F(KorvanFaults, ResizeWhileTheGuidePlaysItsTune) {
  const std::string panel = StartWithAFrequency();
  TmuxSession& korvan = *session_;
  Type("101.101");
  ASSERT_TRUE(WaitForCells(5, 20, 58, " ║     YOU FOUND THE EASTER EGG!     ║ "))
      << korvan.Screen();
  korvan.Resize(100, 30);
  korvan.Resize(60, 20);
  korvan.Resize(80, 25);
  // The tune lasts about three seconds; the resizes came well within it.
  EXPECT_EQ(korvan.Screen().find("Done - Press ESC"), std::string::npos) << korvan.Screen();

  const std::string done = PanelUnderDoneGuide(panel);
  EXPECT_TRUE(korvan.WaitUntil([&] { return Panel() == done; })) << korvan.Screen() << done;
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(directory_) / "101GUIDE.LST"),
            1811018u);
  korvan.SendKeys({"Escape"});
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
}

struct Ending {
  const char* name;
  void (KorvanFaults::*open)();
  std::string shows;  // once it is open
  int signal;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

const Ending kEndings[] = {
    {"HelpBoxSigterm", &KorvanFaults::OpenHelp, "KORVAN Help", SIGTERM},
    {"HelpBoxSighup", &KorvanFaults::OpenHelp, "KORVAN Help", SIGHUP},
    {"SaveQuestionSigterm", &KorvanFaults::OpenSaveQuestion, "Save this frequency? [Y/N]", SIGTERM},
    {"TagFieldSighup", &KorvanFaults::OpenTagField, "Alpha: Fire", SIGHUP},
};

class KorvanSignalled : public KorvanFaults, public ::testing::WithParamInterface<Ending> {};

TEST_P(KorvanSignalled, LeavesThroughTheExitPathAndGivesTheTerminalBack) {
  StartWithAFrequency();
  TmuxSession& korvan = *session_;
  (this->*GetParam().open)();
  ASSERT_TRUE(korvan.WaitForText(GetParam().shows)) << korvan.Screen();
  const int pid = KorvanPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, GetParam().signal), 0);
  ExpectCreditsAndStatusZero();
  ExpectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Signals, KorvanSignalled, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KorvanFaults, CtrlZSuspendsAndResumeRedrawsThePanel) {
  const std::string panel = StartWithAFrequency();
  TmuxSession& korvan = *session_;
  const int pid = KorvanPid();
  ASSERT_GT(pid, 0);
  korvan.SendKeys({"C-z"});
  ASSERT_TRUE(korvan.WaitUntil([&] { return ProcessState(pid) == 'T'; })) << korvan.Screen();
  EXPECT_TRUE(korvan.WaitUntil([&] { return korvan.Format("#{alternate_on}") == "0"; }));
  EXPECT_EQ(korvan.Format("#{cursor_flag}"), "1");

  ASSERT_EQ(kill(pid, SIGCONT), 0);
  EXPECT_TRUE(korvan.WaitUntil([&] { return korvan.Format("#{alternate_on}") == "1"; }));
  EXPECT_TRUE(WaitForPanel(panel)) << korvan.Screen();
  Type("30.5");
  EXPECT_TRUE(WaitForLed(" 30.5000")) << korvan.Screen();
}

}  // namespace
}  // namespace korvan::testing
