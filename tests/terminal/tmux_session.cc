/*
 * Drives a program inside tmux by running one tmux command per request against a private server.
 * The constructor writes the configuration and starts the session; the other calls reach it
 * through the same socket and target name. Screen contents come back as printed captures, which
 * are split into plain rows or parsed into styled cells. The exit status takes another way,
 * through a file the pane's shell writes. The waiting calls poll these reads until they match or
 * time runs out.
 */
#include "tests/terminal/tmux_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "testing/child_process.h"

namespace korvan::testing {
namespace {

// WaitForRow and WaitForText start a tmux process at each poll, so a shorter pause means more
// processes.
constexpr std::chrono::milliseconds kPollInterval(50);

// The environment tmux itself runs with: the test's own, outside any tmux
// the tests might run in, with a UTF-8 locale.
std::vector<std::string> TmuxEnvironment() {
  std::vector<std::string> added = {"LC_ALL=C.UTF-8"};
  // Only a missing TERM is filled in; one that is set, even to nothing, counts as present.
  if (std::getenv("TERM") == nullptr) added.push_back("TERM=xterm-256color");
  // Nor what the terminal the tests run in says of its colours.
  return EnvironmentWith({"TMUX=", "LC_ALL=", "COLORTERM=", "VTE_VERSION=", "KONSOLE_VERSION=",
                          "XTERM_VERSION="},
                         added);
}

// Runs a program and returns what it printed; throws when it fails.
std::string Run(const std::vector<std::string>& argv) {
  const Ended ended = RunToEnd(argv, {.environment = TmuxEnvironment(), .captureOutput = true});
  if (ended.status != 0) {
    std::string command;
    for (const std::string& arg : argv) command += arg + " ";
    throw std::runtime_error(command + "failed: " + ended.output);
  }
  return ended.output;
}

// Blank lines are kept, so that positions still match screen rows: "a\n\nb\n" gives "a", "" and
// "b". The final newline adds no further line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// For a text of blanks only the search gives npos, and npos + 1 wraps to 0, so the whole text is
// erased.
std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// On a terminal of 256 colours KORVAN draws the nearest of them to the PC's
// sixteen; read back, each is the terminal colour number 0-15 it stands for
// (the PC's blue is terminal colour 4 and 256-colour 19).
int SixteenOf256(int index) {
  constexpr int kNearest[16] = {16, 124, 34, 130, 19, 127, 37, 248,
                                240, 203, 83, 227, 63, 207, 87, 231};
  for (int color = 0; color < 16; ++color) {
    if (kNearest[color] == index) return color;
  }
  // Numbers outside the table pass unchanged: 0-15 already are terminal colours, and a result
  // above 15 shows a colour that has no match here.
  return index;
}

// Applies the parameters of one SGR sequence to `cell`.
void ApplySgr(const std::string& params, StyledCell& cell) {
  std::vector<int> codes;
  std::istringstream in(params);
  for (std::string part; std::getline(in, part, ';');) codes.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
  // ESC[m has no parameters and means the same as ESC[0m, a reset.
  if (codes.empty()) codes.push_back(0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int c = codes[i];
    if (c == 0) {
      const bool lineDrawing = cell.lineDrawing;  // SGR leaves the character set alone
      cell = StyledCell{};
      cell.lineDrawing = lineDrawing;
    } else if (c == 1) {
      cell.bold = true;
    } else if (c == 22) {
      cell.bold = false;
    } else if (c == 5) {
      cell.blink = true;
    } else if (c == 25) {
      cell.blink = false;
    } else if (c == 7) {
      cell.reverse = true;
    } else if (c == 27) {
      cell.reverse = false;
    } else if (c >= 30 && c <= 37) {
      cell.foreground = c - 30;
    } else if (c >= 90 && c <= 97) {
      cell.foreground = c - 90 + 8;
    } else if (c >= 40 && c <= 47) {
      cell.background = c - 40;
    } else if (c >= 100 && c <= 107) {
      cell.background = c - 100 + 8;
    } else if (c == 39) {
      cell.foreground = -1;
    } else if (c == 49) {
      cell.background = -1;
    } else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? cell.foreground : cell.background) = SixteenOf256(codes[i + 2]);
      // Steps over the 5 and the colour number, which would otherwise be read as attributes.
      // "1;38;5;124" sets bold and then foreground 1, where a stray 5 would set blink.
      i += 2;
    } else if ((c == 38 || c == 48) && i + 1 < codes.size() && codes[i + 1] == 2) {
      i += 4;  // true colour has no number; it never comes from the programs tested
    }
  }
}

// `pen` carries over from line to line: tmux writes only the changes.
StyledRow ParseStyledLine(const std::string& line, StyledCell& pen) {
  StyledRow row;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b') {
      std::size_t end = i + 1;
      if (end < line.size() && line[end] == '[') {
        ++end;
        while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
        // Only sequences ending in m change the pen; others are skipped. For ESC[1;31m the
        // parameters passed on are "1;31", without the bracket and the m.
        if (end < line.size() && line[end] == 'm') ApplySgr(line.substr(i + 2, end - i - 2), pen);
      }
      i = end + 1;
      continue;
    }
    if (line[i] == '\x0e' || line[i] == '\x0f') {  // shift out to line drawing, and back
      pen.lineDrawing = line[i++] == '\x0e';
      continue;
    }
    const unsigned char lead = static_cast<unsigned char>(line[i]);
    // The lead byte tells how many bytes the UTF-8 character has, so that one character makes one
    // cell: 0xE2 lies between 0xE0 and 0xF0 and gives 3.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    StyledCell cell = pen;
    cell.glyph = line.substr(i, length);
    row.push_back(cell);
    i += length;
  }
  return row;
}

}  // namespace

std::vector<StyledRow> ParseStyledCapture(const std::string& capture) {
  std::vector<StyledRow> rows;
  StyledCell pen;
  for (const std::string& line : SplitLines(capture)) rows.push_back(ParseStyledLine(line, pen));
  return rows;
}

// The configuration must be on disk before the first tmux command, which starts the server that
// reads it; the temporary stream closes at the end of its statement. The command runs in a
// subshell, so an `exit` inside it still lets the outer shell write the status.
TmuxSession::TmuxSession(const std::string& shellCommand, const SessionOptions& options) {
  const std::string privateDir = private_.path().string();
  socket_ = privateDir + "/socket";
  config_ = privateDir + "/tmux.conf";
  statusFile_ = privateDir + "/status";
  std::ofstream(config_) << "set -g default-terminal xterm-256color\n"
                            "set -g status off\n"
                            "set -g remain-on-exit on\n"
                            "set -sg escape-time 0\n"
                         << (options.extendedKeys ? "set -s extended-keys on\n" : "");
  std::vector<std::string> args = {"new-session", "-d", "-s", target_,
                                   "-x", std::to_string(options.columns),
                                   "-y", std::to_string(options.rows),
                                   "-c", options.directory};
  for (const std::string& entry : options.environment) {
    args.push_back("-e");
    args.push_back(entry);
  }
  // The shell reports the status itself: tmux may miss the end of the pane's
  // process, and then never learns it.
  args.push_back("(" + shellCommand + "); echo $? > " + ShellQuote(statusFile_));
  Tmux(args);
}

// An exception leaving a destructor would end the test program, so a failing kill-server is
// swallowed. private_ is destroyed only after this body, so the socket path is still valid here.
TmuxSession::~TmuxSession() {
  try {
    Tmux({"kill-server"});
  } catch (const std::exception&) {
    // The server may already be gone with its last pane.
  }
}

// Each call names the private socket, which keeps it away from any other tmux server of the user.
// A failing tmux command throws, through Run.
std::string TmuxSession::Tmux(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"tmux", "-S", socket_, "-f", config_};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keyNames) {
  std::vector<std::string> args = {"send-keys", "-t", target_};
  args.insert(args.end(), keyNames.begin(), keyNames.end());
  Tmux(args);
}

// With -l tmux does not look up key names, so "Enter" arrives as five letters.
void TmuxSession::SendText(const std::string& text) { Tmux({"send-keys", "-t", target_, "-l", text}); }

void TmuxSession::SendBytes(const std::string& bytes) {
  std::vector<std::string> args = {"send-keys", "-t", target_, "-H"};
  for (const char byte : bytes) {
    char hex[3];
    // Without the cast a byte such as 0xe2 could be a negative char, print as ffffffe2 and be cut
    // to "ff" by the three-byte buffer.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    args.push_back(hex);
  }
  Tmux(args);
}

std::vector<std::string> TmuxSession::Rows() {
  std::vector<std::string> rows;
  for (const std::string& line : SplitLines(Tmux({"capture-pane", "-p", "-t", target_}))) {
    rows.push_back(TrimRight(line));
  }
  return rows;
}

// A row outside the screen reads as "", the same as a blank one.
std::string TmuxSession::Row(int row) {
  const std::vector<std::string> rows = Rows();
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[row - 1] : "";
}

// -e keeps the colour sequences and -N the trailing blanks, which may carry a background or
// reverse video and so count as cells.
std::vector<StyledRow> TmuxSession::StyledRows() {
  return ParseStyledCapture(Tmux({"capture-pane", "-p", "-e", "-N", "-t", target_}));
}

std::string TmuxSession::Screen() {
  std::string screen;
  int number = 1;
  for (const std::string& row : Rows()) screen += std::to_string(number++) + "|" + row + "\n";
  return screen;
}

// Only the first line of the answer is used; at(0) throws if tmux printed none.
std::string TmuxSession::Format(const std::string& format) {
  return TrimRight(SplitLines(Tmux({"display-message", "-p", "-t", target_, format})).at(0));
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", target_, "-x", std::to_string(columns), "-y",
        std::to_string(rows)});
}

void TmuxSession::PipeOutputTo(const std::string& path) {
  Tmux({"pipe-pane", "-O", "-t", target_, "cat >> " + ShellQuote(path)});
}

int TmuxSession::PanePid() { return std::stoi(Format("#{pane_pid}")); }

// Gives nothing while the file is absent, empty or without its newline, so a half-written number
// is not taken for the status.
std::optional<int> TmuxSession::ExitStatus() {
  std::ifstream in(statusFile_);
  std::string line;
  // Complete once the line has its end.
  if (!std::getline(in, line) || in.eof()) return std::nullopt;
  return std::stoi(line);
}

// The condition is tested before the clock, so it gets at least one try even with a limit of zero,
// and one more after the last sleep.
bool TmuxSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// The whole row must match. Row has its trailing blanks trimmed, so a `text` ending in a blank
// cannot match.
bool TmuxSession::WaitForRow(int row, const std::string& text) {
  return WaitUntil([&] { return Row(row) == text; });
}

// Screen puts a number and a bar before each row, so the text has to lie within one row to be
// found.
bool TmuxSession::WaitForText(const std::string& text) {
  return WaitUntil([&] { return Screen().find(text) != std::string::npos; });
}

std::optional<int> TmuxSession::WaitForExit() {
  std::optional<int> status;
  // The assignment keeps the status that ended the wait; after a timeout it is still empty.
  WaitUntil([&] { return (status = ExitStatus()).has_value(); });
  return status;
}

}  // namespace korvan::testing
