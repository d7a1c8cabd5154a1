// The hidden entry 101.101: every frequency of all three bands with its
// switches, written to "101GUIDE.LST" after a short tune.
#pragma once

#include "files/file_system.h"
#include "screen/console.h"

namespace korvan {

void GenerateGuide(Console& console, FileSystem& files);

}  // namespace korvan
