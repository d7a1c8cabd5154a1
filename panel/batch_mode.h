// The batch modes, run instead of the screen: "/COMPILE" turns the settings
// file into the programming sheets, "/EXPORT" writes the channels as a CHIRP
// CSV list, "/IMPORT file.csv" replaces them with one. Plain lines only, so
// they work with output piped and no terminal at all.
#pragma once

#include <string>
#include <vector>

#include "panel/batch_context.h"

namespace korvan {

enum class BatchAction { kNone, kCompile, kExport, kImport, kRefused };

struct BatchCommand {
  BatchAction action = BatchAction::kNone;
  std::string csvFile;  // for kImport: the name as it was typed
  std::string refusal;  // for kRefused: the one line that says why
};

// The one place that reads the batch switches from the program's arguments
// (without its own name). Each switch counts anywhere in the upper-cased
// command line, also inside a longer word, as "/COMPILE" always has; the
// argument after "/IMPORT" is the CSV file, taken as typed, since file names
// keep their case, and no switch is looked for in it.
BatchCommand ParseBatchCommand(const std::vector<std::string>& arguments);

// Runs the command and answers the exit status.
int RunBatchCommand(const BatchCommand& command, BatchContext& context);

}  // namespace korvan
