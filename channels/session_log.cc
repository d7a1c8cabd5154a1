#include "channels/session_log.h"

#include <cstdio>

namespace korvan {
namespace {

constexpr int kSwitches = 15;
constexpr std::size_t kFrequencyColumns = 8;

}  // namespace

void AppendLog(FileSystem& files, std::string_view text) { files.Append(kLogFileName, text); }

void AppendSessionHeader(FileSystem& files, Console& console) {
  AppendLog(files, "\r\nLogfile session open at " + console.DateText() + " " +
                       console.TimeText() + "\r\n");
}

void AppendFrequencyLine(FileSystem& files, bool loggingOn, std::string_view frequencyText,
                         std::string_view sequence) {
  if (loggingOn) AppendLog(files, FrequencyLogLine(frequencyText, sequence));
}

std::string FrequencyLogLine(std::string_view frequencyText, std::string_view sequence) {
  std::string line = "  ";
  if (frequencyText.size() < kFrequencyColumns) {
    line.append(kFrequencyColumns - frequencyText.size(), ' ');
  }
  line += frequencyText;
  line += " = ";
  for (int k = 1; k <= kSwitches; ++k) {
    const bool up = static_cast<int>(sequence.size()) >= k && sequence[k - 1] == '1';
    char cell[16];
    std::snprintf(cell, sizeof cell, "%4d", k);
    line += up ? cell : "    ";
  }
  return line + "\r\n";
}

}  // namespace korvan
