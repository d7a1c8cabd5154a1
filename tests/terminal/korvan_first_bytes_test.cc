// What KORVAN sends a terminal of each type before the terminal has answered
// anything, on a bare pseudo-terminal: only the queries that no terminal
// misreads (st reads xterm's modifyOtherKeys query as an underline), the
// cursor colour asked where it would be changed, and the colours in the form
// the terminal draws them.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "testing/scratch_directory.h"
#include "tests/terminal/pty_session.h"

namespace korvan::testing {
namespace {

const std::string kKorvan = std::string(KORVAN_BINARY_DIR) + "/korvan";
const std::string kPanelShown = "Frequency:";
const std::string kHelpShown = "KORVAN Help";

// The parameters of every SGR sequence (ESC [ ... m) in `bytes`.
std::vector<std::vector<int>> Renditions(const std::string& bytes) {
  std::vector<std::vector<int>> all;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
       at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) ||
                                  bytes[end] == ';')) {
      ++end;
    }
    if (end >= bytes.size() || bytes[end] != 'm') continue;
    std::vector<int> params;
    std::string field;
    for (std::size_t i = at + 2; i <= end; ++i) {
      if (bytes[i] == ';' || bytes[i] == 'm') {
        params.push_back(field.empty() ? 0 : std::stoi(field));
        field.clear();
      } else {
        field += bytes[i];
      }
    }
    all.push_back(params);
  }
  return all;
}

using Rgb = std::array<int, 3>;

const Rgb kPcPalette[16] = {{0, 0, 0},      {0, 0, 170},     {0, 170, 0},    {0, 170, 170},
                            {170, 0, 0},    {170, 0, 170},   {170, 85, 0},   {170, 170, 170},
                            {85, 85, 85},   {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
                            {255, 85, 85},  {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};

struct Colors {
  std::set<Rgb> direct[2];   // 24-bit foregrounds and backgrounds
  std::set<int> indexed[2];  // 256-colour foregrounds and backgrounds
  std::set<int> palette;     // 30-37, 40-47, 90-97, 100-107
  bool bold = false;
};

Colors ColorsOf(const std::string& bytes) {
  Colors colors;
  for (const std::vector<int>& params : Renditions(bytes)) {
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int p = params[i];
      if ((p == 38 || p == 48) && i + 4 < params.size() && params[i + 1] == 2) {
        colors.direct[p == 48].insert({params[i + 2], params[i + 3], params[i + 4]});
        i += 4;
      } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
        colors.indexed[p == 48].insert(params[i + 2]);
        i += 2;
      } else if ((p >= 30 && p <= 37) || (p >= 40 && p <= 47) || (p >= 90 && p <= 97) ||
                 (p >= 100 && p <= 107)) {
        colors.palette.insert(p);
      } else if (p == 1) {
        colors.bold = true;
      }
    }
  }
  return colors;
}

bool Holds(const std::string& bytes, const std::string& part) {
  return bytes.find(part) != std::string::npos;
}

struct FirstBytes {
  const char* name;
  std::vector<std::string> environment;
  bool asksCursorColor;
  bool hasAlternateScreen;
};

void PrintTo(const FirstBytes& c, std::ostream* out) { *out << c.name; }

class KorvanFirstBytes : public ::testing::TestWithParam<FirstBytes> {
 protected:
  void TearDown() override { session_.reset(); }
  const std::string& StartAndReadThePanel(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> environment = GetParam().environment;
    environment.insert(environment.end(), extra.begin(), extra.end());
    environment.push_back("LANG=C.UTF-8");
    session_ = std::make_unique<PtySession>(std::vector<std::string>{kKorvan}, directory_.path().string(),
                                            environment);
    return session_->ReadUntil(kPanelShown);
  }

  ScratchDirectory directory_;
  std::unique_ptr<PtySession> session_;
};

TEST_P(KorvanFirstBytes, OnlyWhatNoTerminalMisreads) {
  const std::string& sent = StartAndReadThePanel();
  ASSERT_TRUE(Holds(sent, kPanelShown)) << sent.size() << " bytes";
  EXPECT_TRUE(Holds(sent, "\x1b[c"));     // the device attributes
  EXPECT_TRUE(Holds(sent, "\x1b[>0q"));   // XTVERSION
  for (const char* query : {"\x1b[?4m", "\x1b[?u", "\x1b[?1036$p", "\x1b[>4;2m", "\x1b[>1u"}) {
    EXPECT_FALSE(Holds(sent, query)) << "sent " << query + 1;
  }
  EXPECT_EQ(Holds(sent, "\x1b]12;?"), GetParam().asksCursorColor);
  // Not changed before it is known how to put it back.
  EXPECT_FALSE(Holds(sent, "\x1b]12;rgb"));
  EXPECT_EQ(Holds(sent, "\x1b[?1049h"), GetParam().hasAlternateScreen);
  // Without it the shell's lines go up into the scrollback first.
  if (!GetParam().hasAlternateScreen) {
    EXPECT_EQ(sent.rfind(std::string(24, '\n'), 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KorvanFirstBytes,
    ::testing::Values(FirstBytes{"St", {"TERM=st-256color"}, true, true},
                      FirstBytes{"Kitty", {"TERM=xterm-kitty"}, true, true},
                      FirstBytes{"Tmux", {"TERM=tmux-256color"}, true, true},
                      FirstBytes{"RxvtUnicode", {"TERM=rxvt-unicode-256color"}, true, true},
                      FirstBytes{"Xterm", {"TERM=xterm"}, true, true},
                      FirstBytes{"XtermTruecolor",
                                 {"TERM=xterm-256color", "COLORTERM=truecolor"}, true, true},
                      FirstBytes{"Linux", {"TERM=linux"}, false, false}),
    [](const ::testing::TestParamInfo<FirstBytes>& info) { return info.param.name; });

// Which colour codes each terminal gets: the PC's own red, green and blue in
// 24-bit colour, and only those; SGR 90-97 for xterm's bright colours, even
// where its terminfo names eight; bold where nothing else gives bright.
TEST(KorvanColors, TruecolorGetsThePcPalette) {
  const ScratchDirectory scratch;
  const std::string directory = scratch.path();
  const auto colorsFor = [&](const std::vector<std::string>& environment,
                              const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> argv = {kKorvan};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = environment;
    env.push_back("LANG=C.UTF-8");
    PtySession session(argv, directory, env);
    return ColorsOf(session.ReadUntil(kPanelShown));
  };

  const Colors truecolor = colorsFor({"TERM=xterm-256color", "COLORTERM=truecolor"});
  EXPECT_TRUE(truecolor.palette.empty());
  EXPECT_FALSE(truecolor.bold);
  const std::set<Rgb> pc(std::begin(kPcPalette), std::end(kPcPalette));
  for (const std::set<Rgb>& used : truecolor.direct) {
    for (const Rgb& rgb : used) {
      EXPECT_TRUE(pc.count(rgb)) << rgb[0] << "," << rgb[1] << "," << rgb[2];
    }
  }
  // The panel's light grey, the LED's bright red on black, the field's yellow.
  EXPECT_TRUE(truecolor.direct[1].count(kPcPalette[7]));
  EXPECT_TRUE(truecolor.direct[1].count(kPcPalette[0]));
  EXPECT_TRUE(truecolor.direct[0].count(kPcPalette[12]));
  EXPECT_TRUE(truecolor.direct[0].count(kPcPalette[14]));

  const Colors terminfoRgb = colorsFor({"TERM=xterm-direct"});
  EXPECT_EQ(terminfoRgb.direct[1], truecolor.direct[1]);

  const Colors own = colorsFor({"TERM=xterm-256color", "COLORTERM=truecolor"},
                                 {"--colours=terminal"});
  EXPECT_TRUE(own.direct[0].empty() && own.direct[1].empty());
  EXPECT_TRUE(own.palette.count(91));  // the LED's bright red

  // xterm names itself to its programs: the PC's own colours, though its
  // terminal type has eight.
  const Colors namedXterm = colorsFor({"TERM=xterm", "XTERM_VERSION=XTerm(379)"});
  EXPECT_EQ(namedXterm.direct[1], truecolor.direct[1]);
  EXPECT_TRUE(namedXterm.palette.empty());

  // 256 colours: the nearest of them, the grey 248 and the blue 19 (not the
  // terminal's own 7 and 4), never one of the sixteen.
  const Colors urxvt = colorsFor({"TERM=rxvt-unicode-256color"});
  EXPECT_TRUE(urxvt.palette.empty());
  EXPECT_TRUE(urxvt.indexed[1].count(248));
  EXPECT_TRUE(urxvt.indexed[1].count(19));
  for (const std::set<int>& used : urxvt.indexed) {
    EXPECT_GE(*used.begin(), 16);
  }

  const Colors xterm = colorsFor({"TERM=xterm"});
  EXPECT_TRUE(xterm.palette.count(91));
  EXPECT_FALSE(xterm.bold);

  const Colors linux = colorsFor({"TERM=linux"});
  EXPECT_TRUE(linux.bold);
  EXPECT_FALSE(linux.palette.count(91));
}

// Once a terminal known to answer them has said what it is, the queries of
// the input modes it answers follow; one that only names itself, or claims a
// VT100, is asked nothing more.
struct Answered {
  const char* name;
  std::string term;
  std::string answers;   // to the first queries, as the terminal sends them
  std::string followUp;  // what KORVAN sends then; "" for nothing
};

void PrintTo(const Answered& c, std::ostream* out) { *out << c.name; }

class KorvanAnswered : public ::testing::TestWithParam<Answered> {};

TEST_P(KorvanAnswered, AsksOnlyWhatTheTerminalAnswers) {
  // foot's own terminal type comes with foot (or foot-terminfo), not ncurses.
  if (!OutputOf({"infocmp", GetParam().term})) {
    GTEST_SKIP() << "no terminfo entry for " << GetParam().term << " (foot-terminfo)";
  }
  const ScratchDirectory scratch;
  PtySession terminal({kKorvan}, scratch.path().string(),
                      {"TERM=" + GetParam().term, "LANG=C.UTF-8"});
  ASSERT_TRUE(Holds(terminal.ReadUntil("\x1b[c"), "\x1b[c"));
  const std::size_t before = terminal.Output().size();
  terminal.Write(GetParam().answers);
  if (!GetParam().followUp.empty()) {
    const std::string& sent = terminal.ReadUntil(GetParam().followUp);
    EXPECT_TRUE(Holds(sent.substr(before), GetParam().followUp));
    return;
  }
  // F1 after the answers: once the help shows, the answers have been read.
  terminal.Write("\x1bOP");
  const std::string sent = terminal.ReadUntil(kHelpShown).substr(before);
  ASSERT_TRUE(Holds(sent, kHelpShown));
  for (const char* query : {"\x1b[?4m", "\x1b[?u", "\x1b[?1036$p", "\x1b[>4;2m", "\x1b[>1u"}) {
    EXPECT_FALSE(Holds(sent, query)) << "sent " << query + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KorvanAnswered,
    ::testing::Values(
        Answered{"Xterm", "xterm",
                 "\x1b]12;rgb:0000/0000/0000\x07\x1bP>|XTerm(379)\x1b\\\x1b[?64;1;2c",
                 "\x1b[?1036$p\x1b[?4m\x1b[c"},
        Answered{"Kitty", "xterm-kitty",
                 "\x1b]12;rgb:cccc/cccc/cccc\x1b\\\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62;c",
                 "\x1b[?u\x1b[c"},
        Answered{"Foot", "foot",
                 "\x1b]12;rgb:00/00/00\x07\x1bP>|foot(1.13.1)\x1b\\\x1b[?62;4;22c",
                 "\x1b[?u\x1b[?4m\x1b[c"},
        // Each of these names itself and is asked nothing more; Konsole does
        // not answer for its cursor colour.
        Answered{"Terminology", "xterm-256color",
                 "\x1b]12;rgb:ffff/ffff/ffff\x1b\\\x1bP>|terminology 1.13.0\x1b\\"
                 "\x1b[?64;1;9;15;18;21;22c",
                 ""},
        Answered{"Konsole", "xterm-256color", "\x1bP>|Konsole 22.12.3\x1b\\\x1b[?62;1;4c", ""},
        Answered{"Vte", "xterm-256color", "\x1b[?65;1;9c", ""},
        Answered{"St", "st-256color", "\x1b[?6c", ""}),
    [](const ::testing::TestParamInfo<Answered>& info) { return info.param.name; });

// How each terminal is given back at the end: every attribute off (SGR 0),
// whatever it may have set itself, and the cursor in the terminal's own
// default shape: DECSCUSR 0, not terminfo's steady block, but in xterm and
// st, which take 0 for a blinking block, their own steady one.
TEST(KorvanExit, ResetsEveryAttributeAndTheCursorsOwnShape) {
  const ScratchDirectory scratch;
  const struct {
    std::vector<std::string> environment;
    std::string shape;  // "" for none: the terminal has no cursor shapes
  } cases[] = {
      {{"TERM=xterm-256color", "VTE_VERSION=7006"}, "\x1b[0 q"},
      {{"TERM=xterm-256color"}, "\x1b[0 q"},
      {{"TERM=xterm-256color", "XTERM_VERSION=XTerm(379)"}, "\x1b[2 q"},
      {{"TERM=st-256color"}, "\x1b[2 q"},
      {{"TERM=rxvt-unicode-256color"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment.back());
    std::vector<std::string> environment = c.environment;
    environment.push_back("LANG=C.UTF-8");
    PtySession terminal({kKorvan}, scratch.path().string(), environment);
    terminal.ReadUntil(kPanelShown);
    terminal.Write("\x1bx");  // ALT+X
    // The mouse goes off first on the way out; the credits come last.
    const std::string& sent = terminal.ReadUntil("v1.01\n");
    const std::size_t exit = sent.rfind("\x1b[?1000l");
    ASSERT_NE(exit, std::string::npos);
    const std::string givenBack = sent.substr(exit);
    EXPECT_TRUE(Holds(givenBack, "\x1b[0m")) << givenBack;
    for (const char* shape : {"\x1b[0 q", "\x1b[2 q"}) {
      EXPECT_EQ(Holds(givenBack, shape), c.shape == shape) << givenBack;
    }
  }
}

}  // namespace
}  // namespace korvan::testing
