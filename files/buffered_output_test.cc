/*
 * Runs BufferedOutput against a file held in memory that keeps the blocks it gets and can fail on
 * request. Between them the tests check the blocks, the joined bytes and the number of closes,
 * with and without failures.
 */
#include "files/buffered_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvan {
namespace {

// Records each block it is handed; the block numbered `failAt` (from 0) fails.
class RecordingFile : public OutputFile {
 public:
  explicit RecordingFile(int failAt = -1, bool closeFails = false)
      : failAt_(failAt), closeFails_(closeFails) {}
  bool Write(std::string_view bytes) override {
    // A refused block is not recorded, so the count stands still and later writes fail too; -1
    // matches no count.
    if (static_cast<int>(blocks.size()) == failAt_) return false;
    blocks.emplace_back(bytes);
    return true;
  }
  bool Close() override {
    ++closes;
    return !closeFails_;
  }
  std::string Joined() const {
    std::string all;
    for (const auto& block : blocks) all += block;
    return all;
  }
  std::vector<std::string> blocks;
  int closes = 0;

 private:
  int failAt_;
  bool closeFails_;
};

std::string Pattern(std::size_t size) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

TEST(BufferedOutput, HandsOverFullBlocksAndTheRestOnClose) {
  RecordingFile file;
  BufferedOutput out(file, 8192);
  const std::string text = Pattern(20'000);
  // 7 does not divide 8192, so a write straddles the block border.
  for (std::size_t at = 0; at < text.size(); at += 7) {
    ASSERT_TRUE(out.Write(std::string_view(text).substr(at, 7)));
  }
  // Two blocks take 16384 bytes; the other 3616 wait for Close.
  EXPECT_EQ(file.blocks.size(), 2u);
  EXPECT_TRUE(out.Close());
  ASSERT_EQ(file.blocks.size(), 3u);
  EXPECT_EQ(file.blocks[0].size(), 8192u);
  EXPECT_EQ(file.blocks[1].size(), 8192u);
  EXPECT_EQ(file.Joined(), text);
  EXPECT_EQ(file.closes, 1);
}

TEST(BufferedOutput, OneWriteLargerThanSeveralBlocks) {
  RecordingFile file;
  BufferedOutput out(file, 100);
  const std::string text = Pattern(250);
  ASSERT_TRUE(out.Write(text));
  // The last 50 bytes are still pending.
  EXPECT_EQ(file.blocks.size(), 2u);
  EXPECT_TRUE(out.Close());
  EXPECT_EQ(file.Joined(), text);
}

TEST(BufferedOutput, AFailedBlockStopsEverythingButStillClosesTheFile) {
  RecordingFile file(/*failAt=*/1);
  BufferedOutput out(file, 100);
  EXPECT_TRUE(out.Write(Pattern(150)));
  // 50 bytes are pending, so 60 more complete block 1, which the file refuses.
  EXPECT_FALSE(out.Write(Pattern(60)));
  EXPECT_FALSE(out.Write("x"));
  EXPECT_FALSE(out.Close());
  EXPECT_EQ(file.blocks.size(), 1u);
  EXPECT_EQ(file.closes, 1);
}

TEST(BufferedOutput, TheLastPartialBlockCanFailOnClose) {
  RecordingFile file(/*failAt=*/0);
  BufferedOutput out(file, 100);
  // Five bytes only wait in memory, so the failure first shows on Close.
  EXPECT_TRUE(out.Write("short"));
  EXPECT_FALSE(out.Close());
  EXPECT_EQ(file.closes, 1);
}

TEST(BufferedOutput, AFailingCloseIsReported) {
  RecordingFile file(-1, /*closeFails=*/true);
  BufferedOutput out(file, 100);
  EXPECT_TRUE(out.Write("short"));
  // The bytes went out; only the close failed.
  EXPECT_FALSE(out.Close());
  EXPECT_EQ(file.Joined(), "short");
}

}  // namespace
}  // namespace korvan
