// The terminal taken from the shell and given back: curses sets the modes,
// switches to the program's screen and back, and reads the terminfo entry.
// Where the terminal has no screen of its own for programs (the Linux
// console, GNU screen by default), the shell's lines are moved up into the
// scrollback first, and the window is left blank in the terminal's own
// colours afterwards.
#pragma once

#include <termios.h>

#include <string>

struct screen;  // curses' SCREEN

namespace korvan {

class TerminalSession {
 public:
  TerminalSession() = default;
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Reads the shell's modes; false with a one-line reason where it cannot.
  bool ReadShellMode(std::string* error);
  // Starts curses on the terminal and sets KORVAN's modes.
  bool Start(std::string* error);
  bool Started() const { return screen_ != nullptr; }
  // Whether the terminal keeps the shell's screen apart from ours.
  bool AltScreen() const { return altScreen_; }
  const termios& ShellMode() const { return shellMode_; }

  // Curses' own screen stays blank; updating it once switches the terminal
  // to the program's screen, at the start and after a resume, where it has one.
  void EnterProgramScreen();
  // The shell's modes and screen back; `windowRows` is the window to blank
  // where there is no screen of the program's.
  void GiveBack(int windowRows);
  // KORVAN's modes again, after a stop.
  void TakeBack();

 private:
  void SetInputMode();
  // Scrolls the shell's lines above the cursor out of the window, so that
  // drawing over the window loses none of them.
  void PushShellLinesUp();

  screen* screen_ = nullptr;
  termios shellMode_{};
  bool altScreen_ = true;
};

}  // namespace korvan
