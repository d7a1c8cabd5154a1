#include <windows.h>

#include "files/line_input.h"

namespace korvan {
namespace {

volatile LONG endRequested = 0;

// Ctrl+C and Ctrl+Break: the console's waiting read then ends empty.
BOOL WINAPI RequestEnd(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  InterlockedExchange(&endRequested, 1);
  return TRUE;
}

}  // namespace

StandardInput::StandardInput() { SetConsoleCtrlHandler(RequestEnd, TRUE); }

StandardInput::~StandardInput() { SetConsoleCtrlHandler(RequestEnd, FALSE); }

bool StandardInput::EndRequested() { return endRequested != 0; }

// A console answers its mode; a pipe or a file does not.
bool StandardInput::IsTerminal() const {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace korvan
