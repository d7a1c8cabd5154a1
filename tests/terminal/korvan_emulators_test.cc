// KORVAN in the terminal emulators people use, each at its default settings
// on a virtual display: what it shows after the panel and an entry is what
// it shows once KORVAN has painted every cell again (no underline left by a
// misread query, no slivers of overstruck bold), and the shell's cursor
// looks after KORVAN as it did before. The screenshots stay in
// build/emulator-output/.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/terminal/tmux_session.h"
#include "tests/terminal/xterm_session.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

namespace fs = std::filesystem;

const std::string kKorvan = std::string(KORVAN_BINARY_DIR) + "/korvan";
const fs::path kOutput = fs::path(KORVAN_BINARY_DIR) / "emulator-output";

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

// What a look test checks in the window's pixels.
enum class Look {
  kCursorInField,    // something other than black stands at the field's cursor
  kPcColors,        // the panel's grey and blue are the PC's 170,170,170 and 0,0,170
  kPanelShows,       // the panel's grey fills much of the window: no size notice
  kCreditsInABlock,  // after the end, the credits' black reaches the right edge
  kSecondHelpKey,    // F2 opens a box over the panel and Esc closes it again
};

struct Case {
  const char* name;
  Emulator emulator;
  std::string environment;  // set in the shell before KORVAN
  Look look = Look::kPanelShows;  // for the look tests
  int columns = 80, rows = 25;  // 0 x 0: the emulator's own default window
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KorvanEmulator : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (!XtermSession::Available(GetParam().emulator)) {
      GTEST_SKIP() << GetParam().emulator.program << ", Xvfb, xdotool or ImageMagick is missing";
    }
    fs::create_directories(kOutput);
  }
  void TearDown() override {
    session_.reset();
  }

  // The window, once two shots in a row agree outside the entry field.
  std::string SteadyShot(const std::string& name) {
    const fs::path path = dir_ / (name + ".ppm");
    std::string last;
    std::string pixels;
    const bool steady = XtermSession::WaitUntil([&] {
      session_->Screenshot("ppm:" + path.string());
      pixels = PixelsWithout(FileBytes(path), 18, 18);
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

  ScratchDirectory scratch_;
  const fs::path dir_ = scratch_.path();
  std::unique_ptr<XtermSession> session_;
};

struct Image {
  int width = 0, height = 0;
  std::string rgb;
  // The pixel at x, y as red, green and blue.
  std::array<int, 3> At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return {static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
            static_cast<unsigned char>(rgb[at + 2])};
  }
};

Image ReadPpm(const std::string& ppm) {
  std::istringstream in(ppm);
  std::string magic;
  Image image;
  int depth = 0;
  in >> magic >> image.width >> image.height >> depth;
  in.get();
  const std::string samples = ppm.substr(static_cast<std::size_t>(in.tellg()));
  // ImageMagick writes 16 bits a sample where the display has more than 8:
  // the high byte of each is kept.
  const std::size_t bytesPerSample = depth > 255 ? 2 : 1;
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height * 3;
  if (samples.size() < count * bytesPerSample) return {};
  image.rgb.resize(count);
  for (std::size_t i = 0; i < count; ++i) image.rgb[i] = samples[i * bytesPerSample];
  return image;
}

bool Near(const std::array<int, 3>& pixel, const std::array<int, 3>& wanted, int levels) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(pixel[i] - wanted[i]) > levels) return false;
  }
  return true;
}

// The share of the pixels from x0, y0 up to x1, y1 that are within `levels`
// of `colour`.
double ShareNearIn(const Image& image, int x0, int y0, int x1, int y1,
                   const std::array<int, 3>& color, int levels) {
  int near = 0, all = 0;
  for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
      ++all;
      near += Near(image.At(x, y), color, levels);
    }
  }
  return all == 0 ? 0 : static_cast<double>(near) / all;
}

// The same in the window's cells `rows` x `cols` (from 1, as fractions of a
// 25 x 80 grid).
double ShareNear(const Image& image, std::pair<double, double> rows,
                 std::pair<double, double> cols, const std::array<int, 3>& color, int levels) {
  return ShareNearIn(image, static_cast<int>(image.width * (cols.first - 1) / 80),
                     static_cast<int>(image.height * (rows.first - 1) / 25),
                     static_cast<int>(image.width * cols.second / 80),
                     static_cast<int>(image.height * rows.second / 25), color, levels);
}

TEST_P(KorvanEmulator, AnEntryLooksAsAFullRepaintDoes) {
  const std::string dir = ShellQuote(dir_.string());
  // A blank window with the shell's cursor at the top left, before and after.
  const std::string blank = "printf '\\033[H\\033[2J'";
  session_ = std::make_unique<XtermSession>(
      GetParam().emulator,
      "cd " + dir + " && " + GetParam().environment + " " + blank + "; touch ready; read go; " +
          blank + "; sh -c 'echo $$ > pid; exec \"$0\"' " + ShellQuote(kKorvan) +
          "; echo $? > status; " + blank + "; touch done; exec sleep 600",
      GetParam().columns, GetParam().rows);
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
  const int pid = std::atoi(FileBytes(dir_ / "pid").c_str());
  ASSERT_GT(pid, 0);
  // The size has not changed, but KORVAN paints every cell anew.
  ASSERT_EQ(kill(pid, SIGWINCH), 0);
  EXPECT_TRUE(SteadyShot("repainted") == entry) << "see " << kOutput.string();

  session_->Keys("alt+x");
  ASSERT_TRUE(WaitForFile("done"));
  EXPECT_EQ(FileBytes(dir_ / "status"), "0\n");
  EXPECT_TRUE(SteadyShot("cursor-after") == cursorBefore) << "see " << kOutput.string();
}

// Konsole's size is a profile's, its tool bar stays above the grid, and the
// size it shows over the grid after a resize would stand in the shell's shots.
const Emulator kKonsole = {.program = "konsole",
                           .sizeOption = "",
                           .windowClass = "konsole",
                           .options = {"--separate", "--nofork", "--hide-menubar", "--hide-tabbar",
                                       "-p", "TerminalColumns=80", "-p", "TerminalRows=25", "-p",
                                       "ShowTerminalSizeHint=false"}};

// terminology paints nothing until a window manager has its window, and
// asks for a scale at its first start.
const Emulator kTerminology = {.program = "terminology",
                               .sizeOption = "-g",
                               .windowClass = "terminology",
                               .options = {"--no-wizard=1"},
                               .commandAsOneString = true,
                               .windowManager = "twm"};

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
                           "export COLORTERM=truecolor;"},
                      // It names itself but takes no key-mode query.
                      Case{"terminology", kTerminology, ""},
                      Case{"konsole", kKonsole, "", Look::kPanelShows, 0, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

constexpr std::array<int, 3> kPcLightGrey = {170, 170, 170};
constexpr std::array<int, 3> kPcBlue = {0, 0, 170};
constexpr std::array<int, 3> kBlack = {0, 0, 0};
constexpr std::array<int, 3> kWhite = {255, 255, 255};

// Where the cells lie in a window whose grid does not fill it (Konsole's
// tool bar above, terminology's border): found from the panel's grey, which
// spans columns 7 to 73 and rows 3 to 23 of the 80 x 25 grid.
struct CellGrid {
  double left = 0, top = 0;      // the pixel where cell 1, 1 begins
  double width = 0, height = 0;  // of a cell
};

std::optional<CellGrid> PanelGrid(const Image& image) {
  std::vector<int> inRow(image.height), inColumn(image.width);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (Near(image.At(x, y), kPcLightGrey, 6)) ++inRow[y], ++inColumn[x];
    }
  }
  // The panel's edges: the first and last lines that are grey for a quarter
  // of the window, more than a scroll bar or a stray glyph is.
  const auto span = [](const std::vector<int>& counts,
                       int least) -> std::optional<std::pair<int, int>> {
    const auto wide = [&](int count) { return count > least; };
    const auto first = std::find_if(counts.begin(), counts.end(), wide);
    if (first == counts.end()) return std::nullopt;
    const auto last = std::find_if(counts.rbegin(), counts.rend(), wide);
    return std::pair{static_cast<int>(first - counts.begin()),
                     static_cast<int>(counts.rend() - last)};
  };
  const auto rows = span(inRow, image.width / 4);
  const auto columns = span(inColumn, image.height / 4);
  if (!rows || !columns) return std::nullopt;
  CellGrid grid;
  grid.width = (columns->second - columns->first) / 67.0;
  grid.height = (rows->second - rows->first) / 21.0;
  grid.left = columns->first - 6 * grid.width;
  grid.top = rows->first - 2 * grid.height;
  return grid;
}

// The share of the cell at `row`, `col` (from 1) within `levels` of `colour`.
double ShareNearInCell(const Image& image, const CellGrid& grid, int row, int col,
                       const std::array<int, 3>& color, int levels) {
  const double x = grid.left + (col - 1) * grid.width, y = grid.top + (row - 1) * grid.height;
  return ShareNearIn(image, static_cast<int>(x), static_cast<int>(y),
                     static_cast<int>(x + grid.width), static_cast<int>(y + grid.height), color,
                     levels);
}

// KORVAN as the user first sees it in each terminal at its default settings;
// the screenshots stay in build/emulator-output/ to be looked at.
class KorvanLook : public KorvanEmulator {};

TEST_P(KorvanLook, LooksAsOnThePc) {
  const Case& c = GetParam();
  session_ = std::make_unique<XtermSession>(
      c.emulator,
      "cd " + ShellQuote(dir_.string()) + " && " + c.environment + " " + ShellQuote(kKorvan) +
          "; touch done; exec sleep 600",
      c.columns, c.rows);
  ASSERT_TRUE(WaitForFile("KORVAN.INI"));
  const fs::path path = dir_ / "shot.ppm";
  const auto shot = [&](const std::string& name) {
    SteadyShot(name);
    session_->Screenshot("ppm:" + path.string());
    return ReadPpm(FileBytes(path));
  };
  // Past the logo: the panel's grey, the PC's or the nearest of 256, fills
  // much of the window.
  const auto panelShows = [](const Image& image) {
    return ShareNear(image, {1, 25}, {1, 80}, kPcLightGrey, 6) > 0.25;
  };
  Image panel;
  XtermSession::WaitUntil([&] { return panelShows(panel = shot("panel")); });
  ASSERT_GT(panel.width, 0);
  switch (c.look) {
    case Look::kCursorInField: {
      // The field's cell 54 on row 18, where the cursor waits: not all black
      // in one of the shots, for the cursor blinks.
      const auto grid = PanelGrid(panel);
      ASSERT_TRUE(grid) << "see " << kOutput;
      EXPECT_TRUE(XtermSession::WaitUntil([&] {
        return 1 - ShareNearInCell(shot("cursor"), *grid, 18, 54, kBlack, 40) > 0.2;
      })) << "see " << kOutput;
      break;
    }
    case Look::kPcColors:
      EXPECT_GT(ShareNear(panel, {4, 23}, {8, 73}, kPcLightGrey, 6), 0.3) << "see " << kOutput;
      EXPECT_GT(ShareNear(panel, {3, 3}, {8, 73}, kPcBlue, 6), 0.02) << "see " << kOutput;
      break;
    case Look::kPanelShows: {
      EXPECT_TRUE(panelShows(panel)) << "see " << kOutput;
      // Also once a frequency has lit the lamps above the switches.
      session_->Type("146.52");
      session_->Keys("Return");
      Image entry;
      EXPECT_TRUE(XtermSession::WaitUntil([&] {
        entry = shot("entry");
        return entry.rgb != panel.rgb && panelShows(entry);
      })) << "see " << kOutput;
      break;
    }
    case Look::kCreditsInABlock: {
      session_->Keys("alt+x");
      ASSERT_TRUE(WaitForFile("done"));
      const Image credits = shot("credits");
      // Beyond the credits' longest line (a white rule to column 77) their rows
      // are black to the edge, not the terminal's white.
      EXPECT_LT(ShareNear(credits, {1.5, 5.5}, {78.2, 79.6}, kWhite, 30), 0.01) << "see " << kOutput;
      EXPECT_GT(ShareNear(credits, {1.5, 5.5}, {78.2, 79.6}, kBlack, 10), 0.9) << "see " << kOutput;
      break;
    }
    case Look::kSecondHelpKey: {
      session_->Keys("F2");
      EXPECT_TRUE(XtermSession::WaitUntil([&] { return shot("help").rgb != panel.rgb; }))
          << "see " << kOutput;
      session_->Keys("Escape");
      EXPECT_TRUE(XtermSession::WaitUntil([&] { return shot("closed").rgb == panel.rgb; }))
          << "see " << kOutput;
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, KorvanLook,
    ::testing::Values(
        // rxvt-unicode does not answer for its cursor colour: the cursor is drawn.
        Case{"urxvt_cursor", {"urxvt", "-geometry", "URxvt"}, "", Look::kCursorInField},
        // Konsole sets the cursor's colour but does not answer for it.
        Case{"konsole_cursor", kKonsole, "", Look::kCursorInField, 0, 0},
        // terminology answers for its cursor colour and takes the field's;
        // its cursor is an outline.
        Case{"terminology_cursor", kTerminology, "", Look::kCursorInField},
        // xterm names itself: the PC's own colours, though TERM=xterm has eight.
        Case{"xterm_colors", {"xterm", "-geometry", "xterm"}, "", Look::kPcColors},
        Case{"kitty_window", {"kitty", "", "kitty", {}, ""}, "", Look::kPanelShows, 0, 0},
        Case{"xterm_white_credits",
             {"xterm", "-geometry", "xterm", {"-bg", "white", "-fg", "black"}},
             "",
             Look::kCreditsInABlock},
        Case{"xfce4_terminal_f2",
             {"dbus-run-session", "--geometry", "Xfce4-terminal",
              {"--", "xfce4-terminal", "--disable-server"}, "-x", {"xfce4-terminal"}},
             "",
             Look::kSecondHelpKey}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace korvan::testing
