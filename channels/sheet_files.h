// Both programming sheets, written together whenever the sheet is due: the
// text chart KORVSET.TXT and the drawn page KORVSET.HTML beside it.
#pragma once

#include <string>
#include <vector>

#include "channels/channel_memory.h"
#include "files/file_failure.h"
#include "files/file_system.h"
#include "pc/wall_time.h"

namespace korvan {

// Writes each sheet from `memory` through the whole-file replace; one that
// fails keeps its old file and does not stop the other. Answers the failures
// in the order the files were written.
std::vector<FileFailure> WriteProgrammingSheets(FileSystem& files, const ChannelMemory& memory,
                                                const WallTime& date);

}  // namespace korvan
