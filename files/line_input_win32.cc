#include <windows.h>

#include "files/line_input.h"

namespace korvan {

// A console answers its mode; a pipe or a file does not.
bool StandardInput::IsTerminal() const {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace korvan
