// A program running in a real terminal for tests: a detached tmux session on
// a private server, with keys sent as a person would type them and the pane
// read back as text, with colours and attributes.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {

// One cell of a captured pane with the attributes tmux reports for it.
struct StyledCell {
  std::string glyph;    // UTF-8
  int foreground = -1;  // terminal colour 0-15 (also as the nearest of 256), -1 its default
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool lineDrawing = false;  // shown from the terminal's line-drawing set
};
using StyledRow = std::vector<StyledCell>;

struct SessionOptions {
  std::string directory = ".";
  // NAME=value entries added to the program's environment. The terminal is
  // always xterm-256color.
  std::vector<std::string> environment = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
  int columns = 80;
  int rows = 25;
  // tmux's extended-keys on: keys without a legacy form are reported by
  // their code to a program that asks for modifyOtherKeys.
  bool extendedKeys = false;
};

class TmuxSession {
 public:
  static constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(20);

  // Runs `shellCommand` through sh -c in the pane. The pane stays when the
  // program ends, so that its last screen can be read.
  explicit TmuxSession(const std::string& shellCommand, const SessionOptions& options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux name ("F1", "M-x", "Escape", "C-p", "BSpace"), in order.
  void SendKeys(const std::vector<std::string>& keyNames);
  // Text typed literally, UTF-8 included.
  void SendText(const std::string& text);
  // Bytes written to the program's input as they are, as the terminal's own
  // reports (a click, an answer to a query) would come.
  void SendBytes(const std::string& bytes);

  // The visible rows, trailing blanks trimmed; Row counts from 1.
  std::vector<std::string> Rows();
  std::string Row(int row);
  std::vector<StyledRow> StyledRows();
  // The visible rows as one text, for failure messages.
  std::string Screen();

  // A tmux format about the pane, e.g. "#{cursor_x} #{cursor_y}".
  std::string Format(const std::string& format);
  void Resize(int columns, int rows);
  // From now on everything the program writes is appended to `path`.
  void PipeOutputTo(const std::string& path);
  int PanePid();
  // The exit status of `shellCommand` once it has ended; 128 + the signal
  // when a signal ended it.
  std::optional<int> ExitStatus();

  // Polls `done` every 50 ms until it holds or `limit` has passed.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);
  bool WaitForRow(int row, const std::string& text);
  bool WaitForText(const std::string& text);
  std::optional<int> WaitForExit();

 private:
  std::string Tmux(const std::vector<std::string>& args);

  ScratchDirectory private_;  // the server's socket, its configuration, the exit status
  std::string socket_;
  std::string config_;
  std::string statusFile_;
  std::string target_ = "korvan";
};

// Parses what `capture-pane -e` prints into cells.
std::vector<StyledRow> ParseStyledCapture(const std::string& capture);

}  // namespace korvan::testing
