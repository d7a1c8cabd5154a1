// CTRL+S: stores LastFrequency with an alpha tag into one of the 16 channels.
#pragma once

#include <functional>

#include "channels/channel_memory.h"
#include "files/file_system.h"
#include "screen/console.h"

namespace korvan {

enum class SaveOutcome {
  kRefused,   // a frequency outside the accepted ranges: one beep, nothing asked
  kDeclined,  // N to a question, or no channel given
  kSaved,     // in the chosen channel and in the settings file
  kKept,      // in the chosen channel alone: the settings file could not be written
};

// Asks its questions on panel row 18 and, once it asked any, calls
// `redrawEntryRow` to put the row back before it returns.
SaveOutcome SaveFrequencyDialog(Console& console, FileSystem& files, ChannelMemory& memory,
                                double lastFrequency, const std::function<void()>& redrawEntryRow);

}  // namespace korvan
