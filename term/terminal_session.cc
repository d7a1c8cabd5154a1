#include "term/terminal_session.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "term/terminal_output.h"
#include "term/terminfo.h"

// Last: curses defines macros with common names.
#include <curses.h>

namespace korvan {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// GNU screen, and not a tmux inside it: its programs share the shell's
// screen unless the user switched "altscreen" on, which cannot be asked.
bool InGnuScreen() {
  return !Environment("STY").empty() && Environment("TMUX").empty() &&
         Environment("TERM").rfind("screen", 0) == 0;
}

}  // namespace

TerminalSession::~TerminalSession() {
  if (screen_ != nullptr) delscreen(screen_);
}

bool TerminalSession::ReadShellMode(std::string* error) {
  if (tcgetattr(STDIN_FILENO, &shellMode_) == 0) return true;
  *error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
  return false;
}

bool TerminalSession::Start(std::string* error) {
  // Before curses switches screens: GNU screen may or may not do so.
  const bool gnuScreen = InGnuScreen();
  if (gnuScreen) PushShellLinesUp();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    *error = "the terminal type \"" + Environment("TERM") + "\" is unknown";
    return false;
  }
  set_term(screen_);
  altScreen_ = !gnuScreen && !Capability("smcup").empty();
  if (!altScreen_ && !gnuScreen) PushShellLinesUp();
  SetInputMode();
  return true;
}

void TerminalSession::SetInputMode() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // KeyDecoder reads the bytes
  typeahead(-1);  // draw even while keys wait
  // No flow control and no translation: Ctrl+S, Ctrl+Q and CR arrive as sent.
  termios mode;
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK);
    mode.c_cflag |= CS8;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  def_prog_mode();
}

void TerminalSession::PushShellLinesUp() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row < 2) return;
  // From the cursor's row, as many line feeds as the window has rows less
  // one bring that row to the top: everything above it is in the scrollback.
  WriteToTerminal(std::string(size.ws_row - 1, '\n'));
}

void TerminalSession::EnterProgramScreen() {
  // Without a screen to switch to, curses would only clear the window,
  // which GNU screen keeps in its scrollback; the first frame paints every
  // cell anyway.
  if (!altScreen_) return;
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalSession::GiveBack(int windowRows) {
  endwin();
  // Our last frame is still there: the shell gets the window back blank, in
  // its own colours, with its lines above in the scrollback.
  if (!altScreen_) WriteToTerminal(Capability("sgr0") + BlankWindow(windowRows));
  // Keys typed meanwhile and terminal replies must not land in the shell.
  tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &shellMode_);
}

void TerminalSession::TakeBack() {
  if (!altScreen_) PushShellLinesUp();
  reset_prog_mode();
}

}  // namespace korvan
