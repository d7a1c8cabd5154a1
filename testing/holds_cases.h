// What FileSystem::Holds must answer, for the real file systems of every
// platform: the same bytes, a byte changed, a file shorter or longer, and a
// file larger than one read, so that the comparison crosses pieces.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "files/file_system.h"

namespace korvan::testing {

inline void ExpectHoldsAnswers(FileSystem& files) {
  const std::string large(100 * 1024 + 7, 'x');
  std::string largeLastByte = large;
  largeLastByte.back() = 'y';
  const struct {
    const char* name;
    std::string onDisk;
    std::string asked;
    bool holds;
  } cases[] = {
      {"same bytes", "sheet\r\n", "sheet\r\n", true},
      {"both empty", "", "", true},
      {"one byte differs", "sheet\r\n", "sheeT\r\n", false},
      {"file shorter", "sheet", "sheet\r\n", false},
      {"file longer", "sheet\r\n", "sheet", false},
      {"large, same", large, large, true},
      {"large, the last byte differs", large, largeLastByte, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(files.ReplaceWhole("KORVSET.HTML", c.onDisk));
    EXPECT_EQ(files.Holds("KORVSET.HTML", c.asked), c.holds);
  }
  EXPECT_FALSE(files.Holds("NONE.HTML", ""));
}

}  // namespace korvan::testing
