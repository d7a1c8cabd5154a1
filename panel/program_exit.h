// The one way out of an interactive run: the programming sheet written, the
// credits on a cleared screen, and back to main.
#pragma once

#include <string>
#include <vector>

#include "channels/sheet_files.h"
#include "panel/program.h"

namespace korvan {

// Thrown by ExitProgram once the credits stand on the screen; it unwinds to
// main, so that everything on the way gives back what it holds.
struct ProgramExit {
  int status = 0;
};

// The programming sheets from the channels as they stand, at every way out;
// answers the files that could not be written.
std::vector<FailedWrite> WriteExitSheets(Program& program);
// The credits' lines without their rules, for a way out without the screen.
std::vector<std::string> CreditLines();
// Writes the programming sheet and shows the credits on a cleared screen.
void WriteSheetAndShowCredits(Program& program);
// The user asked to leave: the sheet and the credits, then ProgramExit{0}.
[[noreturn]] void ExitProgram(Program& program);

}  // namespace korvan
