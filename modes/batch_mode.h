// The batch modes, run instead of the screen: "/COMPILE" turns the settings
// file into the programming sheets, "/EXPORT" writes the channels as a CHIRP
// CSV list, "/IMPORT file.csv" replaces them with one. Plain lines only, so
// they work with output piped and no terminal at all.
#pragma once

#include "modes/batch_context.h"
#include "modes/command_line.h"

namespace korvan {

// Runs the batch mode the request names and answers the exit status.
int RunBatchCommand(const ProgramRequest& request, BatchContext& context);

}  // namespace korvan
