// A program on a pseudo-terminal of its own, 80 x 25, run as a terminal
// emulator runs it: keys go in as the bytes an xterm sends, and everything
// the program writes comes back as bytes to be counted.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "testing/child_process.h"

namespace korvan {

class PtySession {
 public:
  using Clock = std::chrono::steady_clock;
  using Milliseconds = std::chrono::milliseconds;

  struct Output {
    std::string bytes;
    Clock::time_point lastByte;  // when the last of them arrived
    bool settled = false;        // the quiet came before the limit and the end
  };

  // Starts `program` in `directory` with TERM=xterm-256color, LANG=C.UTF-8
  // and nothing else in its environment.
  PtySession(const std::string& program, const std::string& directory);
  // Asks the program to end (SIGTERM) and reads its last output until it has.
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  bool Started() const { return child_.Started(); }
  pid_t Pid() const { return child_.Pid(); }

  void Send(std::string_view bytes);
  // Reads until `text` has appeared in what came; false when `limit` passed
  // or the program closed the terminal first.
  bool WaitForText(std::string_view text, Milliseconds limit);
  // Reads until no byte has come for `quiet`, at most for `limit`.
  Output ReadUntilQuiet(Milliseconds quiet, Milliseconds limit);
  // Reads everything that comes within `span`.
  Output ReadFor(Milliseconds span);

 private:
  enum class Arrival { kBytes, kTimeout, kClosed };
  Arrival ReadInto(std::string& bytes, Clock::time_point deadline);

  testing::ChildProcess child_;
  int master_ = -1;  // the terminal's side, which child_ closes
  bool closed_ = false;
};

}  // namespace korvan
