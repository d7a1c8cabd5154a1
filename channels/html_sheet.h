// "KORVSET.HTML": the programming sheet as one self-contained page with the
// switches drawn, to print or to keep open beside the scanner.
#pragma once

#include <string>
#include <string_view>

#include "channels/channel_memory.h"
#include "files/file_system.h"
#include "pc/wall_time.h"

namespace korvan {

inline const std::string kHtmlSheetFileName = "KORVSET.HTML";

// The page, in UTF-8: the title, `date`, and every programmed channel with its
// number, frequency, tag and drawn switch bank, after a legend.
std::string HtmlSheetText(const ChannelMemory& memory, const WallTime& date);
// False when the page could not be written completely; the old page then stays.
FileStatus WriteHtmlSheet(FileSystem& files, const ChannelMemory& memory, const WallTime& date);

// `utf8` with the five characters HTML gives a meaning written as references.
std::string HtmlEscaped(std::string_view utf8);

}  // namespace korvan
