// KORVAN in a stock xterm (TERM=xterm, UTF-8, default resources): ALT+R,
// ALT+L and ALT+X work, and the terminal's modes and xterm's own modes are
// as before once KORVAN has ended. What happened is read from the files
// KORVAN and its shell write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/codec.h"
#include "engine/frequency_text.h"
#include "testing/child_process.h"
#include "tests/terminal/xterm_session.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

namespace fs = std::filesystem;

const std::string kKorvan = std::string(KORVAN_BINARY_DIR) + "/korvan";

// Asks the terminal for its 8-bit meta (1034), Esc-prefixed Alt (1036) and
// mouse (1000, 1006) modes and its modifyOtherKeys level, and prints the
// answers; the device attributes, which every terminal answers, end them.
constexpr const char* kModesScript = R"(saved=$(stty -g)
stty raw -echo
printf '\033[?1034$p\033[?1036$p\033[?1000$p\033[?1006$p\033[?4m\033[c' > /dev/tty
IFS= read -r -d c -t 20 answers < /dev/tty
stty "$saved"
printf '%s\n' "$answers" | cat -v
)";

class KorvanXterm : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "modes.sh") << kModesScript;
  }
  void TearDown() override {
    xterm_.reset();
  }

  // KORVAN between two snapshots of the terminal's modes and xterm's.
  void Start() {
    const std::string dir = ShellQuote(dir_.string());
    xterm_ = std::make_unique<XtermSession>(
        "cd " + dir + " && echo \"$TERM\" > term && stty -g > modes-before && "
        "bash modes.sh > xterm-before && " + ShellQuote(kKorvan) +
        "; echo $? > status; stty -g > modes-after; bash modes.sh > xterm-after; touch done",
        80, 25);
  }
  bool WaitForFileWith(const std::string& name, const std::string& text) {
    return XtermSession::WaitUntil(
        [&] { return FileBytes(dir_ / name).find(text) != std::string::npos; });
  }

  ScratchDirectory scratch_;
  const fs::path dir_ = scratch_.path();
  std::unique_ptr<XtermSession> xterm_;
};

TEST_F(KorvanXterm, AltKeysWorkAndTheTerminalComesBackAsItWas) {
  Start();
  XtermSession& xterm = *xterm_;
  // Written once the channels are loaded; the keys wait for the field.
  ASSERT_TRUE(XtermSession::WaitUntil([&] { return fs::exists(dir_ / "KORVAN.INI"); }));
  EXPECT_EQ(FileBytes(dir_ / "term"), "xterm\n");

  xterm.Keys("alt+l");
  EXPECT_TRUE(WaitForFileWith("KORVAN.LOG", "Logfile session open at"))
      << FileBytes(dir_ / "KORVAN.LOG");
  xterm.Type("146.52");
  xterm.Keys("Return");
  ASSERT_TRUE(WaitForFileWith("KORVAN.LOG", "  146.5200 = ")) << FileBytes(dir_ / "KORVAN.LOG");

  // ALT+R and Space flip switch 1; the looked-up frequency is saved into
  // channel 3, which only the reverse lookup can have put there.
  xterm.Keys("alt+r space Escape ctrl+s y 3 Return");
  xterm.Type("Xterm");
  xterm.Keys("Return");
  SwitchSetting flipped = EncodeFrequency("146.52").setting;
  flipped.Flip(1);
  const std::string saved =
      "CHAN=\" 3\" FREQ=\"" + FormatFrequency(DecodeSequence(flipped).Mhz()) + "\" TAG=\"Xterm\"";
  EXPECT_TRUE(WaitForFileWith("KORVAN.INI", saved)) << FileBytes(dir_ / "KORVAN.INI") << saved;

  xterm.Keys("alt+x");
  ASSERT_TRUE(XtermSession::WaitUntil([&] { return fs::exists(dir_ / "done"); }));
  EXPECT_EQ(FileBytes(dir_ / "status"), "0\n");
  EXPECT_TRUE(fs::exists(dir_ / "KORVSET.TXT"));
  EXPECT_EQ(FileBytes(dir_ / "modes-after"), FileBytes(dir_ / "modes-before"));
  const std::string before = FileBytes(dir_ / "xterm-before");
  EXPECT_NE(before.find("1034;1$y"), std::string::npos) << before;
  EXPECT_NE(before.find("1036;2$y"), std::string::npos) << before;
  EXPECT_EQ(FileBytes(dir_ / "xterm-after"), before);
}

}  // namespace
}  // namespace korvan::testing
