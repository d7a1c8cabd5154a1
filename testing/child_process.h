// The one way tests and benchmarks start programs: KORVAN itself, tmux,
// Xvfb, xterm, Chromium, wine, the PDF tools. A child gets its directory, its
// environment and its standard streams set before it runs, and is ended, with
// everything it started when it has a process group of its own, once its
// ChildProcess goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvan::testing {

struct TerminalSize {
  int columns = 80;
  int rows = 25;
};

struct ChildOptions {
  std::string directory = {};  // where it starts; empty: where the caller is
  // The whole environment, NAME=value; nullopt: the caller's own.
  std::optional<std::vector<std::string>> environment = {};
  // Files for the standard streams; empty: /dev/null. Standard error goes
  // with the output unless `errors` names a file of its own.
  std::string input = {}, output = {}, errors = {};
  // Standard output and error into a pipe, for RunToEnd's `output`.
  bool captureOutput = false;
  // A descriptor of the caller the child finds as descriptor 3.
  int descriptor3 = -1;
  // A process group of its own, so that what it starts ends with it.
  bool ownGroup = false;
  // All three standard streams on a new pseudo-terminal of this size, whose
  // other side ChildProcess::Terminal() holds.
  std::optional<TerminalSize> terminal = {};
};

class ChildProcess {
 public:
  // Starts `arguments` (the program first, found on PATH).
  explicit ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options = {});
  // A child still running then is killed (with its group) and waited for.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The program's side of the pseudo-terminal; -1 without one.
  int Terminal() const { return terminal_; }

  // Whether the child has ended, without waiting.
  bool Exited();
  // Polls every 50 ms until `done` holds or the child has exited, whichever
  // comes first, at most `limit`. Answers whether `done` held.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // The exit status (128 + the signal when one ended it, 127 when it could
  // not start) once the child has ended, waiting at most `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  // Sends `signal` and waits for the end.
  void Stop(int signal);

 private:
  pid_t pid_ = -1;
  int terminal_ = -1;
  bool group_ = false;
  std::optional<int> status_;
};

struct Ended {
  int status = -1;     // as ChildProcess::WaitForExit answers
  std::string output;  // with captureOutput: what it printed on both streams
  double milliseconds = 0;     // from its start to its end
  double peakResidentMb = 0;   // the most memory it held
};

// Runs a program to its end.
Ended RunToEnd(const std::vector<std::string>& arguments, const ChildOptions& options = {});

// Runs a short tool to its end, at most `limit`, and answers what it printed
// on both streams; nothing when it did not end with status 0.
std::optional<std::string> OutputOf(const std::vector<std::string>& arguments,
                                    const std::string& directory = "",
                                    std::chrono::milliseconds limit = std::chrono::seconds(60));

// The caller's environment without the entries that begin with one of
// `dropped`, and with `added`.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& dropped,
                                         const std::vector<std::string>& added);

// The file's bytes, or "" when there is none.
std::string FileBytes(const std::filesystem::path& path);
// The full path of `program` on PATH, if it is there.
std::optional<std::string> FindOnPath(const std::string& program);
// `text` as one word for sh.
std::string ShellQuote(const std::string& text);

}  // namespace korvan::testing
