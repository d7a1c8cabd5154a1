// The interactive run from its start to its one way out.
#pragma once

#include "files/file_system.h"
#include "panel/program.h"
#include "screen/console.h"

namespace korvan {

// Thrown by ExitProgram once the credits stand on the screen; it unwinds to
// main, so that everything on the way gives back what it holds.
struct ProgramExit {
  int status = 0;
};

// A fresh run's values: the LED font filled, 16 empty channels, nothing shown yet.
ProgramState MakeProgramState();

// Writes the programming sheet and shows the credits on a cleared screen.
void WriteSheetAndShowCredits(Program& program);
// The user asked to leave: the sheet and the credits, then ProgramExit{0}.
[[noreturn]] void ExitProgram(Program& program);

// Runs the main loop until the program ends, by ALT+X or by a request from
// outside (Ctrl+C, SIGTERM, SIGHUP), and answers the exit status.
int RunInteractive(Program& program);

}  // namespace korvan
