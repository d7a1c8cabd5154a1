// The hidden entry 101.101: every frequency of all three bands with its
// switches, written to "101GUIDE.LST" after a short tune.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "screen/console.h"
#include "sound/tune_queue.h"

namespace korvan {

// The tune queues behind what `tunes` still plays.
void GenerateGuide(Console& console, FileSystem& files, TuneQueue& tunes);

// The pieces any way in shares: the red box's markup, the tune heard before
// the file is written, and the file, whose progress `progress` hears.
// WriteGuideFile replaces the file whole and answers why it could not.
std::string GuideBoxText();
void PlayGuideTune(Console& console, TuneQueue& tunes);
FileStatus WriteGuideFile(FileSystem& files,
                          const std::function<void(std::string_view)>& progress);

}  // namespace korvan
