/*
 * Exercises a file system through the FileSystem interface alone: bytes must come back unchanged,
 * a new write must leave nothing of the old contents, and comparison must be exact. SetUp makes a
 * new subject for each case, so the cases share no files and need no order.
 */
#include "testing/file_system_contract.h"

#include <string>

#include <gmock/gmock.h>

namespace korvan::testing {
namespace {

using ::testing::Optional;

TEST_P(FileSystemContract, WritesReadsAndAppendsBytes) {
  // The length is given because of the zero byte: without it the string would end after 11 bytes
  // instead of 13. Line ends, 0x00 and 0x1A would show up any text-mode translation.
  const std::string bytes("[KORVAN]\r\n\xC9\x00\x1A", 13);
  EXPECT_FALSE(files().Exists("KORVAN.INI"));
  EXPECT_TRUE(files().ReplaceWhole("KORVAN.INI", bytes));
  EXPECT_TRUE(files().Exists("KORVAN.INI"));
  EXPECT_THAT(files().ReadAll("KORVAN.INI"), Optional(bytes));
  // Shorter than before, so a replace that did not truncate would leave a tail.
  EXPECT_TRUE(files().ReplaceWhole("KORVAN.INI", "short"));
  EXPECT_THAT(files().ReadAll("KORVAN.INI"), Optional(std::string("short")));
  // The log does not exist yet, so Append has to create it.
  EXPECT_TRUE(files().Append("KORVAN.LOG", "one"));
  EXPECT_TRUE(files().Append("KORVAN.LOG", "two\r\n"));
  EXPECT_THAT(files().ReadAll("KORVAN.LOG"), Optional(std::string("onetwo\r\n")));
}

TEST_P(FileSystemContract, ACreatedFileIsEmptiedAndWrittenFromItsStart) {
  ASSERT_TRUE(files().ReplaceWhole("KORVSET.TXT", "an older and longer sheet"));
  std::unique_ptr<OutputFile> out = files().Create("KORVSET.TXT");
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->Write("new "));
  EXPECT_TRUE(out->Write("sheet"));
  EXPECT_TRUE(out->Close());
  EXPECT_FALSE(out->Write("after the end"));
  out.reset();
  EXPECT_THAT(files().ReadAll("KORVSET.TXT"), Optional(std::string("new sheet")));
}

TEST_P(FileSystemContract, WhatADroppedFileHeldIsKept) {
  std::unique_ptr<OutputFile> out = files().Create("101GUIDE.LST");
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->Write("lines"));
  // Dropped without Close, which must not lose the bytes.
  out.reset();
  EXPECT_THAT(files().ReadAll("101GUIDE.LST"), Optional(std::string("lines")));
}

TEST_P(FileSystemContract, AMissingFileCannotBeRead) {
  EXPECT_FALSE(files().Exists("NONE.INI"));
  EXPECT_EQ(files().ReadAll("NONE.INI"), std::nullopt);
  EXPECT_FALSE(files().LastError().empty());
  // A missing file is not the same as an empty one, even when asked about no bytes.
  EXPECT_FALSE(files().Holds("NONE.INI", ""));
}

// A file larger than one read makes the comparison cross pieces.
TEST_P(FileSystemContract, TellsWhetherAFileHoldsExactlyTheBytes) {
  // 102407 bytes, so reading in pieces of a power of two above 1 leaves a partial last piece,
  // where the changed byte sits.
  const std::string large(100 * 1024 + 7, 'x');
  std::string largeLastByte = large;
  largeLastByte.back() = 'y';
  const struct {
    const char* name;
    std::string held;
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
    // The same name each round, so a case also has to clear away the one before: "both empty"
    // shrinks 7 bytes to none.
    ASSERT_TRUE(files().ReplaceWhole("KORVSET.HTML", c.held));
    EXPECT_EQ(files().Holds("KORVSET.HTML", c.asked), c.holds);
  }
}

}  // namespace
}  // namespace korvan::testing
