// "KORVAN.LOG": appended records of the entered frequencies.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/switch_setting.h"
#include "files/file_system.h"
#include "pc/wall_time.h"

namespace korvan {

inline const std::string kLogFileName = "KORVAN.LOG";

void AppendLog(FileSystem& files, std::string_view text);
// CR LF, "Logfile session open at ", the date and time of `now`, CR LF. A
// line that cannot be appended is passed over, as every log line is, but
// where a folder or another thing that is no file stands in the log's
// place no line ever could be: logging goes off, and the answer is the
// words that tell the user so.
std::optional<std::string> OpenLogSession(FileSystem& files, const WallTime& now,
                                          bool& loggingOn);
// ALT+L and the plain "l": logging flips, and a session is opened when it
// goes on. Answers what OpenLogSession answers.
std::optional<std::string> ToggleLogging(FileSystem& files, const WallTime& now,
                                         bool& loggingOn);
// Appends the frequency line only while `loggingOn`.
void AppendFrequencyLine(FileSystem& files, bool loggingOn, std::string_view frequencyText,
                         const SwitchSetting& setting);
std::string FrequencyLogLine(std::string_view frequencyText, const SwitchSetting& setting);

}  // namespace korvan
