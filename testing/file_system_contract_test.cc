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

TEST_P(FileSystemContract, AMissingFileCannotBeRead) {
  EXPECT_FALSE(files().Exists("NONE.INI"));
  const FileResult<std::string> read = files().ReadAll("NONE.INI");
  ASSERT_FALSE(read.Ok());
  EXPECT_FALSE(read.Reason().empty());
  EXPECT_FALSE(files().Holds("NONE.INI", ""));
}

// Each failure answers its own reason: a later one does not change what an
// earlier call said.
TEST_P(FileSystemContract, EachFailureKeepsItsOwnReason) {
  const FileResult<std::string> first = files().ReadAll("NONE.INI");
  const FileStatus second = files().Remove("NONE.LOG");
  ASSERT_FALSE(first.Ok());
  ASSERT_FALSE(second.Ok());
  const std::string reason = first.Reason();
  EXPECT_FALSE(files().Rename("NONE.TMP", "NONE.INI").Ok());
  EXPECT_EQ(first.Reason(), reason);
}

// The lock is taken and given back, once and again, and leaves the folder
// as it found it whether or not the file was there.
TEST_P(FileSystemContract, ALockLeavesTheFolderAsItWas) {
  for (int round = 0; round < 2; ++round) {
    FileResult<std::unique_ptr<FileLock>> lock = files().Lock("KORVAN.INI");
    ASSERT_TRUE(lock.Ok()) << lock.Reason();
  }
  EXPECT_FALSE(files().Exists("KORVAN.INI"));
  ASSERT_TRUE(files().ReplaceWhole("KORVAN.INI", "held"));
  {
    FileResult<std::unique_ptr<FileLock>> lock = files().Lock("KORVAN.INI");
    ASSERT_TRUE(lock.Ok()) << lock.Reason();
    EXPECT_THAT(files().ReadAll("KORVAN.INI"), Optional(std::string("held")));
    ASSERT_TRUE(files().ReplaceWhole("KORVAN.INI", "replaced under the lock"));
  }
  EXPECT_THAT(files().ReadAll("KORVAN.INI"), Optional(std::string("replaced under the lock")));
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

namespace korvan::testing {
namespace {

// What several files replaced as one step rest on: a new file written
// beside its target leaves the target as it is until the rename, and one
// that is not wanted can be removed.
TEST_P(FileSystemContract, AFileWrittenBesideTakesThePlaceOnlyWhenRenamed) {
  ASSERT_TRUE(files().ReplaceWhole("KORVAN.INI", "old"));
  const FileResult<std::string> beside = files().WriteBeside("KORVAN.INI", "new");
  ASSERT_TRUE(beside.Ok());
  EXPECT_NE(*beside, "KORVAN.INI");
  EXPECT_THAT(files().ReadAll("KORVAN.INI"), Optional(std::string("old")));
  EXPECT_TRUE(files().Rename(*beside, "KORVAN.INI"));
  EXPECT_THAT(files().ReadAll("KORVAN.INI"), Optional(std::string("new")));
  EXPECT_FALSE(files().Exists(*beside));

  const FileResult<std::string> unwanted = files().WriteBeside("KORVAN.INI", "unwanted");
  ASSERT_TRUE(unwanted.Ok());
  EXPECT_TRUE(files().Remove(*unwanted));
  EXPECT_FALSE(files().Exists(*unwanted));
  EXPECT_THAT(files().ReadAll("KORVAN.INI"), Optional(std::string("new")));
}

TEST_P(FileSystemContract, AFileIsReadInPiecesToItsEnd) {
  std::string bytes;
  for (int i = 0; bytes.size() < 300 * 1024; ++i) bytes += std::to_string(i) + ",";
  ASSERT_TRUE(files().ReplaceWhole("LIST.CSV", bytes));
  FileResult<std::unique_ptr<InputFile>> input = files().Open("LIST.CSV");
  ASSERT_TRUE(input.Ok());
  std::string read;
  std::string piece;
  while ((*input)->Read(piece) && !piece.empty()) read += piece;
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(files().Open("NONE.CSV").Ok());
}

}  // namespace
}  // namespace korvan::testing
