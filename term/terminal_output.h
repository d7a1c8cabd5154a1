// What goes to the terminal on standard output, and the one sequence of it
// that more than one part of the terminal back-end sends.
#pragma once

#include <string>

namespace korvan {

// All of `bytes` in one write where the terminal takes it, so that it never
// shows half of a frame; waits while the terminal is busy, and stops where it
// is gone (reading from it will tell).
void WriteToTerminal(const std::string& bytes);

// Every row of a window of `rows` erased in the current colours, the cursor
// left at the top: row by row, because GNU screen keeps a screen cleared
// whole in its scrollback, and KORVAN's last frame does not belong there.
std::string BlankWindow(int rows);

}  // namespace korvan
