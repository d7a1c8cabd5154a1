// The terminal backend in a real terminal: what the probe program shows,
// which key each typed key becomes, and that the terminal comes back as it
// was however the program ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/terminal/tmux_session.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

const std::string kProbe = std::string(KORVAN_BINARY_DIR) + "/tests/terminal/console_probe";
const std::string kTitle = "KORVAN console probe";
const std::string kGlyphRow = "╔═╗│─┌┐└┘ █▄▀■░▒▓ üéäöç ☺☻♥♫►▲↑←";
const std::string kColorRow = "0123456789ABCDEF 01234567";
const std::string kBlinkRow = "BLINKsteady";

// A scratch directory for one test.
class ProbeTest : public ::testing::Test {
 protected:
  // The probe between two snapshots of the terminal modes; then the shell
  // waits for a line, so that the terminal can be looked at, and ends with
  // the probe's exit status.
  std::string ProbeBetweenModeSnapshots() const {
    const std::string before = ShellQuote((dir_ / "modes-before").string());
    const std::string after = ShellQuote((dir_ / "modes-after").string());
    // The signals that dump core leave no core file behind.
    return "ulimit -c 0; stty -g > " + before + "; " + ShellQuote(kProbe) + "; status=$?; stty -g > " +
           after + "; read line; exit $status";
  }

  ScratchDirectory scratch_;
  const std::filesystem::path dir_ = scratch_.path();
};

// The probe's process: the last of the line of first children that starts
// with the pane's shell.
int ProbePid(TmuxSession& session) {
  int pid = session.PanePid();
  for (;;) {
    const std::string children = FileBytes("/proc/" + std::to_string(pid) + "/task/" +
                                          std::to_string(pid) + "/children");
    if (children.empty()) return pid;
    pid = std::stoi(children);
  }
}

char ProcessState(int pid) {
  const std::string stat = FileBytes("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? '?' : stat[end + 2];
}

TEST_F(ProbeTest, ShowsCodePage437Glyphs) {
  TmuxSession session(ShellQuote(kProbe));
  ASSERT_TRUE(session.WaitForRow(2, kGlyphRow)) << session.Screen();
  EXPECT_EQ(session.Row(1), kTitle);
  EXPECT_EQ(session.Row(3), kColorRow);
  EXPECT_EQ(session.Row(25), std::string(79, ' ') + "■");
}

TEST_F(ProbeTest, WithoutUtf8DrawsLinesFromTheLineDrawingSet) {
  TmuxSession session(ShellQuote(kProbe), {.environment = {"LANG=C", "LC_ALL=C"}});
  ASSERT_TRUE(session.WaitForRow(1, kTitle)) << session.Screen();
  const StyledRow row = session.StyledRows().at(1);
  std::string lines, ascii;
  for (std::size_t col = 0; col < row.size(); ++col) {
    (row[col].lineDrawing ? lines : ascii) += row[col].glyph;
  }
  // ╔═╗│─┌┐└┘ and the shades; the letters in ASCII, and whatever xterm's
  // line-drawing set lacks (blocks, arrows) in ASCII stand-ins. The row's
  // blanks after them stand on black.
  EXPECT_EQ(lines, "lqkxqlkmjaaa");
  EXPECT_EQ(ascii.substr(0, ascii.find_last_not_of(' ') + 1), " #### ueaoc oo**>^^<");
}

TEST_F(ProbeTest, ShowsPcColorsAndBlink) {
  TmuxSession session(ShellQuote(kProbe));
  ASSERT_TRUE(session.WaitForRow(4, kBlinkRow)) << session.Screen();
  const std::vector<StyledRow> rows = session.StyledRows();
  const StyledRow& colors = rows.at(2);
  ASSERT_GE(colors.size(), 25u);
  // The PC's blue, cyan, red and brown stand where the terminal has them.
  const int terminal[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE("foreground " + std::to_string(pc));
    EXPECT_EQ(colors[pc].foreground, terminal[pc & 7] + (pc & 8));
    EXPECT_EQ(colors[pc].background, 0);  // black, not the terminal's default
    EXPECT_FALSE(colors[pc].bold);
  }
  for (int pc = 0; pc < 8; ++pc) {
    SCOPED_TRACE("background " + std::to_string(pc));
    EXPECT_EQ(colors[17 + pc].background, terminal[pc]);
    EXPECT_EQ(colors[17 + pc].foreground, 15);
  }
  const StyledRow& blink = rows.at(3);
  ASSERT_GE(blink.size(), 11u);
  for (int col = 0; col < 11; ++col) {
    SCOPED_TRACE("blink row column " + std::to_string(col + 1));
    EXPECT_EQ(blink[col].blink, col < 5);
    EXPECT_EQ(blink[col].foreground, 11);
    EXPECT_EQ(blink[col].background, 4);
  }
}

TEST_F(ProbeTest, CursorStandsWhereLocatedInTheShapeAsked) {
  const std::string log = (dir_ / "output").string();
  TmuxSession session(ShellQuote(kProbe));
  ASSERT_TRUE(session.WaitForRow(20, "CURSOR>")) << session.Screen();
  EXPECT_TRUE(session.WaitUntil([&] { return session.Format("#{cursor_flag}") == "1"; }));
  EXPECT_EQ(session.Format("#{cursor_x} #{cursor_y}"), "9 19");

  // The probe shows the insert shape while the Insert lock is on.
  const std::string underline = "\x1b[3 q", block = "\x1b[1 q", users = "\x1b[0 q";
  session.PipeOutputTo(log);
  session.SendKeys({"IC"});
  EXPECT_TRUE(session.WaitUntil([&] { return FileBytes(log).find(underline) != std::string::npos; }));
  session.SendKeys({"IC"});
  EXPECT_TRUE(session.WaitUntil([&] { return FileBytes(log).find(block) != std::string::npos; }));
  EXPECT_LT(FileBytes(log).find(underline), FileBytes(log).find(block));

  // The user's own shape comes back at the end.
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForRow(24, "KEY #3: 27")) << session.Screen();
  session.SendKeys({"Escape"});
  ASSERT_EQ(session.WaitForExit(), 0) << session.Screen();
  const std::string output = FileBytes(log);
  EXPECT_GT(output.rfind(users), output.rfind(block));
}

struct KeyCase {
  std::vector<std::string> keys;  // tmux key names; empty for `text`
  std::string text;               // typed literally; empty for `bytes`
  std::string codes;              // what the probe reports last; empty for nothing
  std::string bytes = "";         // written as the terminal would send them
  int keysGiven = 1;              // the keys they come as
};

// Sends each case in turn and waits for the probe to report its codes. A key
// that gives nothing shows when the next one comes in its place.
void ExpectPcCodes(TmuxSession& session, const std::vector<KeyCase>& cases) {
  int count = 0;
  for (const KeyCase& c : cases) {
    const std::string name = !c.keys.empty() ? c.keys[0] : !c.text.empty() ? c.text : c.codes;
    SCOPED_TRACE(name);
    if (!c.keys.empty()) {
      session.SendKeys(c.keys);
    } else if (!c.text.empty()) {
      session.SendText(c.text);
    } else {
      session.SendBytes(c.bytes);
    }
    if (c.codes.empty()) continue;
    count += c.keysGiven;
    const std::string expected = "KEY #" + std::to_string(count) + ": " + c.codes;
    ASSERT_TRUE(session.WaitForRow(24, expected)) << "after " << name << "\n" << session.Screen();
  }
}

// Before a command: waits for a line, so that the test can log all the
// command writes, and then clears the line away.
const std::string kOnEnter = "read go; printf '\\033[H\\033[J'; ";

// The probe started under kOnEnter once `log` takes all it writes, and once
// it has had the answers to its queries (then it asks for modifyOtherKeys).
void StartLogged(TmuxSession& session, const std::string& log) {
  session.PipeOutputTo(log);
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForRow(1, kTitle)) << session.Screen();
  ASSERT_TRUE(session.WaitUntil([&] {
    return FileBytes(log).find("\x1b[>4;2m") != std::string::npos;
  })) << FileBytes(log);
}

TEST_F(ProbeTest, EveryKeyArrivesAsItsPcCode) {
  const std::vector<KeyCase> cases = {
      {{"F1"}, "", "0 59"},     {{"Home"}, "", "0 71"},   {{"End"}, "", "0 79"},
      {{"Left"}, "", "0 75"},   {{"Right"}, "", "0 77"},  {{"IC"}, "", "0 82"},
      {{"DC"}, "", "0 83"},     {{"BSpace"}, "", "8"},    {{"Enter"}, "", "13"},
      {{"Escape"}, "", "27"},   {{"C-p"}, "", "16"},      {{"C-s"}, "", "19"},
      {{"M-r"}, "", "0 19"},    {{"M-l"}, "", "0 38"},    {{"M-x"}, "", "0 45"},
      {{"M-R"}, "", "0 19"},    {{"Up"}, "", "0 72"},     {{"Down"}, "", "0 80"},
      {{"PPage"}, "", "0 73"},  {{"NPage"}, "", "0 81"},  {{"F2"}, "", "0 60"},
      {{"F3"}, "", "0 61"},     {{"F4"}, "", "0 62"},     {{"F5"}, "", "0 63"},
      {{"F6"}, "", "0 64"},     {{"F7"}, "", "0 65"},     {{"F8"}, "", "0 66"},
      {{"F9"}, "", "0 67"},     {{"F10"}, "", "0 68"},    {{"F11"}, "", "0 133"},
      {{"F12"}, "", "0 134"},   {{}, "ü", "129"},         {{}, "a", "97"},
      {{}, "€", ""},            {{}, "Z", "90"},
      // ALT+R, ALT+L and ALT+X as a stock xterm sends them in UTF-8; other
      // letters of the same form stay letters.
      {{}, "", "0 19", "\xc3\xb2"}, {{}, "", "0 38", "\xc3\xac"}, {{}, "", "0 45", "\xc3\xb8"},
      {{}, "é", "130"},
  };
  TmuxSession session(ShellQuote(kProbe));
  ASSERT_TRUE(session.WaitForRow(1, kTitle)) << session.Screen();
  ExpectPcCodes(session, cases);
}

// tmux with extended-keys on reports the keys that have no legacy form by
// their code once the program asks for modifyOtherKeys, and they come as the
// PC has them. tmux answers no query, so Esc and a letter stay ALT+letter.
TEST_F(ProbeTest, TmuxExtendedKeysArriveAsThePcHasThem) {
  const std::vector<KeyCase> cases = {
      {{"C-Enter"}, "", "10"},    {{"S-Enter"}, "", "13"},   {{"C-Tab"}, "", "0 148"},
      {{"S-Tab"}, "", "0 15"},    {{"C-S-a"}, "", "1"},      {{"C-BSpace"}, "", "127"},
      {{"S-Space"}, "", "32"},    {{"C-1"}, "", ""},         {{"C-."}, "", ""},
      {{"M-r"}, "", "0 19"},      {{"C-s"}, "", "19"},       {{"C-Up"}, "", "0 72"},
      {{"C-Escape"}, "", "27"},   {{"F1"}, "", "0 59"},
  };
  const std::string log = (dir_ / "output").string();
  TmuxSession session(kOnEnter + "exec " + ShellQuote(kProbe), {.extendedKeys = true});
  StartLogged(session, log);
  ExpectPcCodes(session, cases);
}

// A terminal that answers the keyboard protocol's query gets the protocol
// pushed, sends Esc as a report and Esc before a letter is no ALT+letter; the
// protocol is popped on the way out.
TEST_F(ProbeTest, AnsweredKeyboardProtocolIsUsedAndPoppedAtTheEnd) {
  const std::string log = (dir_ / "output").string();
  TmuxSession session(kOnEnter + "exec " + ShellQuote(kProbe));
  StartLogged(session, log);
  session.SendBytes("\x1b[?0u");
  ASSERT_TRUE(session.WaitUntil([&] {
    return FileBytes(log).find("\x1b[>1u") != std::string::npos;
  }));
  // Esc and the letter within a millisecond: two keys, the letter last.
  ExpectPcCodes(session, {{{}, "", "120", "\x1b[27u" "x", 2},
                          {{}, "", "114", "\x1b" "r", 2},
                          {{}, "", "0 19", "\x1b[114;3u"},
                          {{}, "", "0 116", "\x1b[1;5C"}});
  session.SendBytes("\x1b[27u\x1b[27u");
  ASSERT_EQ(session.WaitForExit(), 0) << session.Screen();
  const std::string output = FileBytes(log);
  EXPECT_GT(output.rfind("\x1b[<u"), output.rfind("\x1b[>1u"));
}

struct WayOut {
  const char* name;
  std::string key;  // typed, or else
  int signal;       // sent to the probe
  int status;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class ProbeExit : public ProbeTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(ProbeExit, GivesTheTerminalBackAsItWas) {
  const WayOut& way = GetParam();
  const std::string log = (dir_ / "output").string();
  TmuxSession session(kOnEnter + ProbeBetweenModeSnapshots());
  StartLogged(session, log);
  ASSERT_TRUE(session.WaitForRow(4, kBlinkRow)) << session.Screen();
  ASSERT_EQ(session.Format("#{alternate_on}"), "1");
  ASSERT_EQ(session.Format("#{mouse_standard_flag} #{mouse_sgr_flag}"), "1 1");
  if (!way.key.empty()) {
    session.SendKeys({way.key});
  } else {
    const int pid = ProbePid(session);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, way.signal), 0);
  }
  ASSERT_TRUE(session.WaitUntil([&] { return !FileBytes(dir_ / "modes-after").empty(); }))
      << session.Screen();
  EXPECT_EQ(FileBytes(dir_ / "modes-after"), FileBytes(dir_ / "modes-before"));
  EXPECT_EQ(session.Format("#{alternate_on}"), "0");
  EXPECT_EQ(session.Format("#{cursor_flag}"), "1");
  EXPECT_EQ(session.Format("#{mouse_standard_flag} #{mouse_sgr_flag}"), "0 0");
  const std::string output = FileBytes(log);
  EXPECT_GT(output.rfind("\x1b[>4m"), output.rfind("\x1b[>4;2m"));
  if (way.status == 0) {
    // The ordinary way out keeps the rows above the cursor readable.
    EXPECT_EQ(session.Row(1), kTitle);
    EXPECT_EQ(session.Row(2), kGlyphRow);
    EXPECT_EQ(session.Row(4), kBlinkRow);
    EXPECT_EQ(session.Row(5), "");
  }
  session.SendKeys({"Enter"});
  EXPECT_EQ(session.WaitForExit(), way.status) << session.Screen();
}

INSTANTIATE_TEST_SUITE_P(Ways, ProbeExit,
                         ::testing::Values(WayOut{"CtrlC", "C-c", 0, 0},
                                           WayOut{"Sigterm", "", SIGTERM, 0},
                                           WayOut{"Sighup", "", SIGHUP, 0},
                                           WayOut{"Crash", "!", 0, 128 + SIGABRT},
                                           WayOut{"Sigquit", "", SIGQUIT, 128 + SIGQUIT},
                                           WayOut{"Sigusr1", "", SIGUSR1, 128 + SIGUSR1},
                                           WayOut{"Sigusr2", "", SIGUSR2, 128 + SIGUSR2},
                                           WayOut{"Sigalrm", "", SIGALRM, 128 + SIGALRM},
                                           WayOut{"Sigpipe", "", SIGPIPE, 128 + SIGPIPE},
                                           WayOut{"Sigxcpu", "", SIGXCPU, 128 + SIGXCPU},
                                           WayOut{"Sigxfsz", "", SIGXFSZ, 128 + SIGXFSZ},
                                           WayOut{"Sigvtalrm", "", SIGVTALRM, 128 + SIGVTALRM},
                                           WayOut{"Sigprof", "", SIGPROF, 128 + SIGPROF},
                                           WayOut{"Sigsys", "", SIGSYS, 128 + SIGSYS},
                                           WayOut{"Sigtrap", "", SIGTRAP, 128 + SIGTRAP},
                                           WayOut{"Sigpwr", "", SIGPWR, 128 + SIGPWR},
                                           WayOut{"Sigrtmin", "", SIGRTMIN, 128 + SIGRTMIN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProbeTest, CtrlZSuspendsAndResumeRedraws) {
  TmuxSession session(ShellQuote(kProbe));
  ASSERT_TRUE(session.WaitForRow(4, kBlinkRow)) << session.Screen();
  const int pid = ProbePid(session);
  ASSERT_GT(pid, 0);
  session.SendKeys({"C-z"});
  ASSERT_TRUE(session.WaitUntil([&] { return ProcessState(pid) == 'T'; }));
  EXPECT_TRUE(session.WaitUntil([&] { return session.Format("#{alternate_on}") == "0"; }));
  EXPECT_EQ(session.Format("#{mouse_standard_flag} #{mouse_sgr_flag}"), "0 0");
  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{alternate_on}") == "1"; }));
  EXPECT_TRUE(session.WaitUntil([&] {
    return session.Format("#{mouse_standard_flag} #{mouse_sgr_flag}") == "1 1";
  }));
  EXPECT_TRUE(session.WaitForRow(2, kGlyphRow)) << session.Screen();
  session.SendKeys({"F1"});
  EXPECT_TRUE(session.WaitForRow(24, "KEY #1: 0 59")) << session.Screen();
}

TEST_F(ProbeTest, SmallWindowAsksForMoreRoomUntilItHasIt) {
  TmuxSession session(ShellQuote(kProbe));
  ASSERT_TRUE(session.WaitForRow(1, kTitle)) << session.Screen();
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForRow(24, "KEY #1: 0 59")) << session.Screen();
  session.Resize(60, 20);
  ASSERT_TRUE(session.WaitForText("KORVAN needs a window")) << session.Screen();
  EXPECT_TRUE(session.WaitForText("of at least 80 x 24"));
  EXPECT_TRUE(session.WaitForText("(this one is 60 x 20)"));
  EXPECT_EQ(session.Format("#{cursor_flag}"), "0");
  // A larger window shows the screen in its middle: 2 rows down, 10 columns in.
  session.Resize(100, 30);
  const std::string indent(10, ' ');
  ASSERT_TRUE(session.WaitForRow(4, indent + kGlyphRow)) << session.Screen();
  EXPECT_EQ(session.Row(26), indent + "KEY #1: 0 59");
  EXPECT_EQ(session.Format("#{cursor_x} #{cursor_y}"), "19 21");
}

TEST_F(ProbeTest, WithoutATerminalOneLineOnStandardErrorAndStatus1) {
  const std::filesystem::path errors = dir_ / "stderr";
  EXPECT_EQ(RunToEnd({kProbe}, {.errors = errors.string()}).status, 1);
  const std::string text = FileBytes(errors);
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

}  // namespace
}  // namespace korvan::testing
