/*
 * Checks the exact bytes of the log against an in-memory file system: the column layout, appending
 * after old content, the on/off flag and a failed write.
 */
#include "channels/session_log.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/memory_file_system.h"
#include "testing/switch_positions.h"

namespace korvan {
namespace {

using ::testing::Optional;
using testing::SettingOf;

// The first character of a sequence is switch 1, so "1110..." puts 1, 2 and 3 in the line and
// leaves a gap at 4. The cases cover seven- and eight-character frequencies, a last switch that is
// down, whose blanks must stay, and all switches up.
TEST(SessionLogTest, FrequencyLineHasFixedColumns) {
  const struct {
    const char* text;
    const char* sequence;
    const char* expected;
  } cases[] = {
      {"146.5200", "111011101010001",
       "  146.5200 =    1   2   3       5   6   7       9      11              15\r\n"},
      {"30.5000", "100001001000011",
       "   30.5000 =    1                   6           9                  14  15\r\n"},
      {"460.0125", "100000100001110",
       "  460.0125 =    1                       7                  12  13  14    \r\n"},
      {"10.7450", "111111111111111",
       "   10.7450 =    1   2   3   4   5   6   7   8   9  10  11  12  13  14  15\r\n"},
  };
  for (const auto& c : cases) {
    const std::string line = FrequencyLogLine(c.text, SettingOf(c.sequence));
    EXPECT_EQ(line, c.expected);
    // 2 blanks + 8 for the frequency + 3 for " = " + 15 times 4 + CR LF = 75.
    EXPECT_EQ(line.size(), 75u);
  }
}

TEST(SessionLogTest, AppendsHeadersAndLinesAfterTheOldContent) {
  MemoryFileSystem files;
  files.SetFile(kLogFileName, "old\r\n");
  bool loggingOn = true;
  EXPECT_EQ(OpenLogSession(files, {2026, 3, 7, 9, 5, 4, 0}, loggingOn), std::nullopt);
  EXPECT_TRUE(loggingOn);
  AppendFrequencyLine(files, true, "146.5200", SettingOf("111011101010001"));
  // Must leave no trace: the expected bytes below go straight from the first line to the third.
  AppendFrequencyLine(files, false, "146.5200", SettingOf("111011101010001"));
  AppendFrequencyLine(files, true, "30.5000", SettingOf("100001001000011"));
  const std::string header = "\r\nLogfile session open at 03-07-2026 09:05:04\r\n";
  // CR LF, 24 characters of words, 10 of date, a blank, 8 of time, CR LF.
  EXPECT_EQ(header.size(), 47u);
  EXPECT_THAT(files.FileBytes(kLogFileName),
              Optional("old\r\n" + header +
                       FrequencyLogLine("146.5200", SettingOf("111011101010001")) +
                       FrequencyLogLine("30.5000", SettingOf("100001001000011"))));
}

TEST(SessionLogTest, LoggingOffCreatesNoFile) {
  MemoryFileSystem files;
  AppendFrequencyLine(files, false, "146.5200", SettingOf("111011101010001"));
  EXPECT_FALSE(files.Exists(kLogFileName));
  // AppendLog takes no flag, so it creates the file that the call above did not.
  AppendLog(files, "x");
  EXPECT_THAT(files.FileBytes(kLogFileName), Optional(std::string("x")));
}

TEST(SessionLogTest, AFailedAppendIsDroppedQuietly) {
  MemoryFileSystem files;
  files.SetReadOnly(true);
  AppendFrequencyLine(files, true, "146.5200", SettingOf("111011101010001"));
  // The append returns nothing to its caller, so the missing file is what shows that the line was
  // dropped.
  EXPECT_FALSE(files.Exists(kLogFileName));
}

}  // namespace
}  // namespace korvan
