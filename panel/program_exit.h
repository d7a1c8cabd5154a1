// The one way out of an interactive run: the programming sheet written, the
// credits on a cleared screen, and the exit status for main.
#pragma once

#include "panel/program.h"

namespace korvan {

// Writes the programming sheet, shows the credits on a cleared screen and
// answers the run's exit status: 0, whether the sheet could be written or not.
int ExitProgram(Program& program);

}  // namespace korvan
