// The hidden entry 101.101: every frequency of all three bands with its
// switches, written to "101GUIDE.LST" after a short tune.
#pragma once

#include "files/file_system.h"
#include "screen/console.h"
#include "sound/tune_queue.h"

namespace korvan {

// The tune queues behind what `tunes` still plays.
void GenerateGuide(Console& console, FileSystem& files, TuneQueue& tunes);

}  // namespace korvan
