// The signals the terminal backend answers. The handlers only raise flags
// and wake the key reader through a pipe, so that all real work happens in
// the program's own thread; a crash or any other signal that ends the
// program first gives the terminal back and then takes its default course.
#pragma once

#include <termios.h>

#include <string>

namespace korvan {

class TerminalSignals {
 public:
  TerminalSignals() = default;
  ~TerminalSignals() { Uninstall(); }
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Takes over SIGINT, SIGTERM, SIGHUP (end the program), SIGWINCH (resize),
  // SIGTSTP, SIGCONT, and the signals whose default ends the program
  // (SIGQUIT, SIGPIPE, SIGALRM, the crashes, the real-time ones...) that it
  // was not started ignoring. Only one set at a time.
  bool Install(std::string* error);
  void Uninstall();

  // What a fatal signal writes to the terminal and the terminal modes it puts back.
  void SetCrashRestore(const std::string& bytes, const termios& shellMode);

  // Readable after any of the signals; drain it after waking.
  int WakeFd() const;
  void DrainWake();

  bool Terminating() const;
  // Each of these answers true once per arrival of its signal.
  bool TakeResize();
  bool TakeStop();
  bool TakeContinue();

 private:
  bool installed_ = false;
};

}  // namespace korvan
