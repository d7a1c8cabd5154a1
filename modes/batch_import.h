// "/IMPORT file.csv": a CHIRP CSV list replaces the whole channel table.
#pragma once

#include <string>

#include "modes/batch_context.h"

namespace korvan {

// Keeps the settings file as "KORVAN.BAK", writes the imported table to
// "KORVAN.INI" and both sheets from it, as one step, and prints what went
// where. Exit status 0 when at least one row was imported and every file was
// written. Status 1 with one line on the error stream, no report and every
// file as it was, when the list cannot be read, has no Location and
// Frequency header or no usable row, or any of the four files cannot be
// written. A rename that fails once others are in place (rare: the files are
// all written by then) is said as what it is: the line names the files that
// were replaced and those that were not.
int RunImport(BatchContext& context, const std::string& csvFile);

}  // namespace korvan
