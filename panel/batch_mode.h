// "/COMPILE": turns the settings file into the programming sheet and ends.
// Plain lines only, so it works with output piped and no terminal at all.
#pragma once

#include <ostream>
#include <string_view>

#include "channels/channel_memory.h"
#include "files/file_system.h"

namespace korvan {

// True when the upper-cased command tail holds "/COMPILE", also inside a word.
bool IsBatchModeRequested(std::string_view commandTail);

// Loads "KORVAN.INI" into `memory` and writes "KORVSET.TXT" from it. Returns
// the exit status: 1 when the sheet could not be written, else 0.
int RunBatchMode(FileSystem& files, ChannelMemory& memory, std::ostream& out, std::ostream& err);

}  // namespace korvan
