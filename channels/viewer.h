// CTRL+P: the saved channels as a table of alpha tags or of switch sequences.
#pragma once

#include "channels/channel_memory.h"
#include "screen/console.h"

namespace korvan {

enum class ViewerExit { kClosed, kExitProgram };

// Returns kClosed after ESC (the screen under the viewer restored) and
// kExitProgram after ALT+X, which the caller answers by leaving the program.
ViewerExit ViewProgramming(Console& console, const ChannelMemory& memory);

}  // namespace korvan
