// The frequency-entry cycle: read a frequency in the panel's field, check it,
// and show its switches, for as long as the program runs.
#pragma once

#include <string_view>

#include "panel/entry_check.h"
#include "panel/program.h"

namespace korvan {

// Logging from the command line, the logo while the channels load, the panel
// with all switches DOWN, and the log header when logging starts on.
void StartMainLoop(Program& program);
// One cycle's work on the text the field returned (never ESC).
void HandleEntry(Program& program, std::string_view typed);
// Runs until the user leaves (ALT+X in the field or in a mode it opened) or
// the program is asked to end (Ctrl+C, SIGTERM, SIGHUP, the page's stop);
// either way ends through ExitProgram, whose exit status it answers.
int MainLoop(Program& program);

}  // namespace korvan
