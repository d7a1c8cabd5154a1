// The one way out of an interactive run: the programming sheet written, the
// credits on a cleared screen, and the exit status for main.
#pragma once

#include <string>
#include <vector>

#include "channels/sheet_files.h"
#include "panel/program.h"

namespace korvan {

// At every way out: the channels that saves could not write go into the
// settings file, then the programming sheets from the channels as they
// stand, unless the settings file could not be read. Answers the files that
// could not be written, and why.
std::vector<FileFailure> WriteExitSheets(Program& program);
// What the way out tells of files it could not write, or of sheets it did
// not write over a settings file it could not read; none when all went well.
std::vector<std::string> ExitProblemLines(const Program& program,
                                          const std::vector<FileFailure>& failures);
// The credits' lines without their rules, for a way out without the screen.
std::vector<std::string> CreditLines();
// Writes the files, shows the credits on a cleared screen, under them what
// could not be written, and answers the run's exit status: 0 when every
// file was written, 1 otherwise.
int ExitProgram(Program& program);

}  // namespace korvan
