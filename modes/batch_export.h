// "/EXPORT": the channels of the settings file as a CHIRP CSV list.
#pragma once

#include "modes/batch_context.h"

namespace korvan {

// Loads "KORVAN.INI" with the usual loader (which rewrites it) and writes
// "KORVAN.CSV" from it. Exit status 1 when there is no settings file, it
// cannot be read, or the list cannot be written; else 0.
int RunExport(BatchContext& context);

}  // namespace korvan
