// KORVAN in the terminal emulators people use, each at its default settings
// on a virtual display: what it shows after the panel and an entry is what
// it shows once KORVAN has painted every cell again (no underline left by a
// misread query, no slivers of overstruck bold), and the shell's cursor
// looks after KORVAN as it did before. The screenshots stay in
// build/emulator-output/.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/terminal/tmux_session.h"
#include "tests/terminal/xterm_session.h"

namespace korvan::testing {
namespace {

namespace fs = std::filesystem;

const std::string kKorvan = std::string(KORVAN_BINARY_DIR) + "/korvan";
const fs::path kOutput = fs::path(KORVAN_BINARY_DIR) / "emulator-output";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The pixels of a binary PPM, with the band of rows `fromRow` to `toRow`
// (text rows of a 25-row window, counted from 1, in fractions of its height)
// blacked out: the entry field, where the cursor may blink.
std::string PixelsWithout(const std::string& ppm, double fromRow, double toRow) {
  std::istringstream in(ppm);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  in >> magic >> width >> height >> depth;
  in.get();
  std::string pixels = ppm.substr(static_cast<std::size_t>(in.tellg()));
  const int first = static_cast<int>(height * (fromRow - 1) / 25);
  const int last = std::min(height, static_cast<int>(height * toRow / 25) + 1);
  for (int y = std::max(0, first); y < last; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width * 3;
    if (at < pixels.size()) pixels.replace(at, width * 3, std::string(width * 3, '\0'));
  }
  return pixels;
}

struct Case {
  const char* name;
  Emulator emulator;
  std::string environment;  // set in the shell before KORVAN
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KorvanEmulator : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!XtermSession::Available(GetParam().emulator)) {
      GTEST_SKIP() << GetParam().emulator.program << ", Xvfb, xdotool or ImageMagick is missing";
    }
    char pattern[] = "/tmp/korvan-emulator-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    fs::create_directories(kOutput);
  }
  void TearDown() override {
    session_.reset();
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  // The window, once two shots in a row agree outside the entry field.
  std::string SteadyShot(const std::string& name) {
    const fs::path path = dir_ / (name + ".ppm");
    std::string last;
    std::string pixels;
    const bool steady = XtermSession::WaitUntil([&] {
      session_->Screenshot("ppm:" + path.string());
      pixels = PixelsWithout(ReadFile(path), 18, 18);
      const bool same = !pixels.empty() && pixels == last;
      last = pixels;
      return same;
    });
    EXPECT_TRUE(steady) << name;
    // A copy as PNG to look at.
    session_->Screenshot(
        (kOutput / (std::string(GetParam().name) + "-" + name + ".png")).string());
    return pixels;
  }
  bool WaitForFile(const std::string& name) {
    return XtermSession::WaitUntil([&] { return fs::exists(dir_ / name); });
  }

  fs::path dir_;
  std::unique_ptr<XtermSession> session_;
};

TEST_P(KorvanEmulator, AnEntryLooksAsAFullRepaintDoes) {
  const std::string dir = ShellQuote(dir_.string());
  // A blank window with the shell's cursor at the top left, before and after.
  const std::string blank = "printf '\\033[H\\033[2J'";
  session_ = std::make_unique<XtermSession>(
      GetParam().emulator,
      "cd " + dir + " && " + GetParam().environment + " " + blank + "; touch ready; read go; " +
          blank + "; sh -c 'echo $$ > pid; exec \"$0\"' " + ShellQuote(kKorvan) +
          "; echo $? > status; " + blank + "; touch done; exec sleep 600",
      80, 25);
  ASSERT_TRUE(WaitForFile("ready"));
  const std::string cursorBefore = SteadyShot("cursor-before");
  session_->Keys("Return");
  ASSERT_TRUE(WaitForFile("KORVAN.INI"));
  const std::string panel = SteadyShot("panel");

  session_->Type("146.52");
  session_->Keys("Return");
  std::string entry;
  ASSERT_TRUE(XtermSession::WaitUntil([&] {
    entry = SteadyShot("entry");
    return entry != panel;
  }));
  const int pid = std::atoi(ReadFile(dir_ / "pid").c_str());
  ASSERT_GT(pid, 0);
  // The size has not changed, but KORVAN paints every cell anew.
  ASSERT_EQ(kill(pid, SIGWINCH), 0);
  EXPECT_TRUE(SteadyShot("repainted") == entry) << "see " << kOutput.string();

  session_->Keys("alt+x");
  ASSERT_TRUE(WaitForFile("done"));
  EXPECT_EQ(ReadFile(dir_ / "status"), "0\n");
  EXPECT_TRUE(SteadyShot("cursor-after") == cursorBefore) << "see " << kOutput.string();
}

INSTANTIATE_TEST_SUITE_P(
    Emulators, KorvanEmulator,
    ::testing::Values(Case{"xterm", {"xterm", "-geometry", "xterm"}, ""},
                      // A 24-bit terminal: the PC's own palette.
                      Case{"xterm_truecolor", {"xterm", "-geometry", "xterm"},
                           "export COLORTERM=truecolor;"},
                      Case{"st", {"stterm", "-g", "st"}, ""},
                      Case{"urxvt", {"urxvt", "-geometry", "URxvt"}, ""},
                      Case{"mlterm", {"mlterm", "-g", "mlterm"}, ""},
                      // mlterm draws 24-bit colour but does not say so itself.
                      Case{"mlterm_truecolor", {"mlterm", "-g", "mlterm"},
                           "export COLORTERM=truecolor;"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace korvan::testing
