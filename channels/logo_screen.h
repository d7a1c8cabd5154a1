// The maker's logo, shown while the settings file loads and two seconds after.
#pragma once

#include "channels/channel_memory.h"
#include "files/file_system.h"
#include "screen/console.h"

namespace korvan {

void ShowLogoScreen(Console& console, FileSystem& files, ChannelMemory& memory);

}  // namespace korvan
