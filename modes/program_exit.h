// The one way out of an interactive run: the programming sheet written, the
// credits on a cleared screen, and the exit status for main.
#pragma once

#include <string>
#include <vector>

#include "channels/sheet_files.h"
#include "panel/program.h"

namespace korvan {

// The programming sheets from the channels as they stand, at every way out;
// answers the files that could not be written.
std::vector<FailedWrite> WriteExitSheets(Program& program);
// The credits' lines without their rules, for a way out without the screen.
std::vector<std::string> CreditLines();
// Writes the programming sheet, shows the credits on a cleared screen and
// answers the run's exit status: 0, whether the sheet could be written or not.
int ExitProgram(Program& program);

}  // namespace korvan
