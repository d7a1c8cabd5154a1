// CTRL+P: the saved channels as a table of alpha tags or of switch sequences.
#pragma once

#include "channels/channel_memory.h"
#include "screen/console.h"
#include "ui/mode_exit.h"

namespace korvan {

// Ends with ESC or ALT+X; either way the screen under the viewer comes back,
// after ESC on a screen cleared to white on black.
ModeExit ViewProgramming(Console& console, const ChannelMemory& memory);

}  // namespace korvan
