/*
 * Counts the whole-file replaces that ReplaceIfChanged lets through to files held in memory. The
 * counting layer goes on after a case is prepared, so the preparing write is not counted.
 */
#include "files/replace_if_changed.h"

#include <gtest/gtest.h>

#include "testing/counting_file_system.h"
#include "testing/memory_file_system.h"

namespace korvan {
namespace {

TEST(ReplaceIfChanged, WritesOnlyWhatDiffersFromTheBytesOnDisk) {
  struct Case {
    const char* name;
    bool exists, unreadable;
    const char* before;
    int replacements;
  };
  const Case cases[] = {
      {"Missing", false, false, "", 1},
      {"SameBytes", true, false, "sheet\r\n", 0},
      {"OneByteDiffers", true, false, "sheeT\r\n", 1},
      {"Unreadable", true, true, "sheet\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem memory;
    if (c.exists) {
      ASSERT_TRUE(memory.ReplaceWhole("KORVSET.TXT", c.before));
    }
    // Comes after the write that stores the bytes. The file exists but cannot be compared, so even
    // equal bytes are written again and one replace is expected.
    if (c.unreadable) memory.SetUnreadable("KORVSET.TXT");
    testing::CountingFileSystem files(memory);
    EXPECT_TRUE(ReplaceIfChanged(files, "KORVSET.TXT", "sheet\r\n"));
    EXPECT_EQ(files.replacements, c.replacements);
  }
}

TEST(ReplaceIfChanged, AFailedReplaceIsReported) {
  MemoryFileSystem memory;
  memory.SetReadOnly(true);
  EXPECT_FALSE(ReplaceIfChanged(memory, "KORVSET.TXT", "sheet\r\n"));
}

}  // namespace
}  // namespace korvan
