// The saved channels as a text table, for whoever cannot read the viewer's
// drawing: each channel's number, frequency, alpha tag and the switches that
// are up and down, in the answer line's words.
#pragma once

#include "channels/channel_memory.h"
#include "screen/narration.h"

namespace korvan {

// Every channel 1 to 16 has its row; an empty one has only its number.
TextTable SavedChannelsTable(const ChannelMemory& memory);

}  // namespace korvan
