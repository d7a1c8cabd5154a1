// The ways out of a Windows console program that do not pass through its own
// loop. Ctrl+C, Ctrl+Break, closing the console window, logging off and
// shutting down reach SetConsoleCtrlHandler's handler on a thread of the
// system's: it only raises a flag and wakes the key reader, so that the
// program leaves by its ordinary path, and for a closing window it holds the
// process until that path has written the files (the system ends the process
// as soon as the handler returns). A crash gives the user's console back and
// then takes its course.
#pragma once

#include <string>

namespace korvan {

class ConsoleControl {
 public:
  ConsoleControl() = default;
  ~ConsoleControl() { Uninstall(); }
  ConsoleControl(const ConsoleControl&) = delete;
  ConsoleControl& operator=(const ConsoleControl&) = delete;

  // Only one at a time.
  bool Install(std::string* error);
  void Uninstall();

  // What a crash puts back: the screen buffer the user had active, and the
  // input mode of the console input (handles as void*, as HANDLE is).
  void SetCrashRestore(void* userBuffer, void* input, unsigned long inputMode);

  // An auto-reset event, signalled by each of the events above.
  void* WakeEvent() const;
  bool Terminating() const;

 private:
  bool installed_ = false;
};

}  // namespace korvan
