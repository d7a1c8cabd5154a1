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
// Never returns; the way out is ExitProgram.
[[noreturn]] void MainLoop(Program& program);

}  // namespace korvan
