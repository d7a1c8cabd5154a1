// "KORVSET.TXT": the printable chart of the programmed channels.
#pragma once

#include <string>

#include "channels/channel_memory.h"
#include "files/file_system.h"

namespace korvan {

inline const std::string kSheetFileName = "KORVSET.TXT";

std::string ProgrammingSheetText(const ChannelMemory& memory);
// False when the sheet could not be written completely; the old sheet then stays.
FileStatus WriteProgrammingSheet(FileSystem& files, const ChannelMemory& memory);

}  // namespace korvan
