// The terminal's terminfo entry as curses read it, for the parts of the
// terminal back-end that must not see curses' macros.
#pragma once

#include <string>

#include "term/frame_writer.h"

namespace korvan {

// A string capability, "" when the terminal lacks it.
std::string Capability(const char* name);
bool Flag(const char* name);
// Whether curses can draw colours on it at all.
bool HasColors();
// A number capability, negative when the terminal lacks it.
int Number(const char* name);
// A capability with its one parameter filled in, "" where that fails.
std::string WithParameter(const std::string& capability, int value);
std::string WithParameter(const std::string& capability, const std::string& value);
// How the frame writer is to draw on this terminal.
TerminalTraits TraitsFromTerminfo(bool utf8, ColorDepth depth);

}  // namespace korvan
