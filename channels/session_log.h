// "KORVAN.LOG": appended records of the entered frequencies.
#pragma once

#include <string>
#include <string_view>

#include "engine/switch_setting.h"
#include "files/file_system.h"
#include "pc/wall_time.h"

namespace korvan {

inline const std::string kLogFileName = "KORVAN.LOG";

void AppendLog(FileSystem& files, std::string_view text);
// CR LF, "Logfile session open at ", the date and time of `now`, CR LF.
void AppendSessionHeader(FileSystem& files, const WallTime& now);
// ALT+L and the plain "l": logging flips, and a header stamped `now` is
// appended when it goes on. Answers the new state.
bool ToggleLogging(FileSystem& files, const WallTime& now, bool& loggingOn);
// Appends the frequency line only while `loggingOn`.
void AppendFrequencyLine(FileSystem& files, bool loggingOn, std::string_view frequencyText,
                         const SwitchSetting& setting);
std::string FrequencyLogLine(std::string_view frequencyText, const SwitchSetting& setting);

}  // namespace korvan
