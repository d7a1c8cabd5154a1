// The part of a backend that hands over the user's keys and clicks.
#pragma once

#include <optional>

#include "screen/input_event.h"

namespace korvan {

class InputSource {
 public:
  virtual ~InputSource() = default;

  // The next key or click, or nothing when none arrived within timeoutMs.
  // kUntilKey waits without a deadline: only input, or something the
  // program must answer (a request to end, a suspend), ends the wait.
  static constexpr int kUntilKey = -1;
  virtual std::optional<InputEvent> ReadInput(int /*timeoutMs*/) { return std::nullopt; }
  // True once the user or the system asked the program to end (Ctrl+C,
  // SIGTERM, SIGHUP).
  virtual bool TerminationRequested() { return false; }
};

}  // namespace korvan
