// The interactive run from the main loop's start to its end.
#pragma once

#include "panel/program.h"

namespace korvan {

// Runs the main loop until the program ends, by ALT+X or by a request from
// outside (Ctrl+C, SIGTERM, SIGHUP), and answers the exit status.
int RunInteractive(Program& program);

}  // namespace korvan
