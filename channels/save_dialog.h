// CTRL+S: stores LastFrequency with an alpha tag into one of the 16 channels.
#pragma once

#include <functional>

#include "channels/channel_memory.h"
#include "files/file_system.h"
#include "screen/console.h"

namespace korvan {

// Asks its questions on panel row 18 and calls `redrawEntryRow` to put the
// row back before it returns.
void SaveFrequencyDialog(Console& console, FileSystem& files, ChannelMemory& memory,
                         double lastFrequency, const std::function<void()>& redrawEntryRow);

}  // namespace korvan
