// What a batch mode works on and where it reports.
#pragma once

#include <vector>

#include "channels/channel_memory.h"
#include "channels/sheet_files.h"
#include "files/file_system.h"
#include "files/text_output.h"
#include "screen/backend.h"

namespace korvan {

struct BatchContext {
  FileSystem& files;
  ChannelMemory& memory;
  WallTime today;  // the date on the drawn sheet
  TextOutput& out;
  TextOutput& err;
};

// One line on the error stream for each file, "KORVSET.TXT could not be
// written: <reason>", after everything said on the output stream so far.
// True when there was any.
bool ReportFailedWrites(const std::vector<FileFailure>& failures, BatchContext& context);
// Loads the settings file into the context's table; a file that cannot be
// read is said on the error stream and answers false, so that nothing is
// made from a table that is not the file's. Lines the reader could not take
// are named there too.
bool LoadForBatch(BatchContext& context);

}  // namespace korvan
