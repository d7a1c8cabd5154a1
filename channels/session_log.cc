/*
 * Formats log records and appends them to the log file, which is opened afresh by name for every
 * record. The on/off state belongs to the caller and is passed in, and AppendLog itself does not
 * look at it.
 */
#include "channels/session_log.h"

#include <cstdio>

#include "files/file_failure.h"
#include "files/ignore_failure.h"

namespace korvan {
namespace {

constexpr std::size_t kFrequencyColumns = 8;

}  // namespace

void AppendLog(FileSystem& files, std::string_view text) {
  IgnoreFailure(files.Append(kLogFileName, text).Ok(),
                "a log line that cannot be written is lost; the entry it records still stands");
}

std::optional<std::string> OpenLogSession(FileSystem& files, const WallTime& now,
                                          bool& loggingOn) {
  const FileStatus appended = files.Append(
      kLogFileName, "\r\nLogfile session open at " + DateText(now) + " " + TimeText(now) + "\r\n");
  // Success and an ordinary failure both end here with logging still on, so later lines are tried
  // again.
  if (appended || !appended.Error().notAFile) return std::nullopt;
  loggingOn = false;
  return FailureText({kLogFileName, appended.Reason()}) + "; logging is off.";
}

std::optional<std::string> ToggleLogging(FileSystem& files, const WallTime& now,
                                         bool& loggingOn) {
  // Flipped before the session opens, because OpenLogSession may turn it off again.
  loggingOn = !loggingOn;
  if (!loggingOn) return std::nullopt;
  return OpenLogSession(files, now, loggingOn);
}

void AppendFrequencyLine(FileSystem& files, bool loggingOn, std::string_view frequencyText,
                         const SwitchSetting& setting) {
  if (loggingOn) AppendLog(files, FrequencyLogLine(frequencyText, setting));
}

std::string FrequencyLogLine(std::string_view frequencyText, const SwitchSetting& setting) {
  std::string line = "  ";
  // The guard keeps the unsigned subtraction from wrapping; a longer text is not cut and shifts
  // the columns.
  if (frequencyText.size() < kFrequencyColumns) {
    line.append(kFrequencyColumns - frequencyText.size(), ' ');
  }
  line += frequencyText;
  line += " = ";
  for (int k = 1; k <= SwitchSetting::kSwitches; ++k) {
    char cell[16];
    std::snprintf(cell, sizeof cell, "%4d", k);
    // A switch that is down leaves four blanks, so number k ends in column 13 + 4k, up or down.
    line += setting.IsUp(k) ? cell : "    ";
  }
  return line + "\r\n";
}

}  // namespace korvan
