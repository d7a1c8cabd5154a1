/*
 * Runs the guide sequence of box, tune, file and closing key on a headless backend and in-memory
 * files. WatchedFiles stands between GenerateGuide and those files and notes the clock and the
 * progress cells as the write begins, because the done message later covers them. The tests then
 * check the finished box, the restored screen, a replaced file and failed writes.
 */
#include "views/frequency_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "channels/guide_writer.h"
#include "engine/codec.h"
#include "screen/keys.h"
#include "testing/forwarding_file_system.h"
#include "testing/headless_backend.h"
#include "testing/memory_file_system.h"
#include "testing/screen_text.h"

namespace korvan {
namespace {

using testing::CellText;
using testing::Snapshot;

// What happened to the one file the guide writes.
struct FileRecord {
  bool written = false;
  std::int64_t writtenAtMs = 0;
  int writes = 0;
  std::string progressAtWrite;  // row 9, columns 41-48, when the bytes go out
  int progressAttrAtWrite = 0;
};

// The in-memory files, with the guide file watched on its way out.
class WatchedFiles : public testing::ForwardingFileSystem {
 public:
  WatchedFiles(MemoryFileSystem& inner, HeadlessBackend& backend, const Console& console)
      : ForwardingFileSystem(inner), backend_(backend), console_(console) {}
  // Time and screen are noted before the call is passed on, so they show the moment the bytes are
  // handed over. The box starts at row 4 and column (82 - 41) / 2 = 20, which puts the progress at
  // row 4 + 5 and column 20 + 21.
  FileStatus ReplaceWhole(const std::string& name, std::string_view bytes) override {
    record.writtenAtMs = backend_.MonotonicMs();
    ++record.writes;
    record.progressAtWrite = CellText(console_, 9, 41, 8);
    record.progressAttrAtWrite = console_.ReadCellAttr(9, 41);
    const FileStatus written = ForwardingFileSystem::ReplaceWhole(name, bytes);
    record.written = written.Ok();
    return written;
  }
  FileRecord record;

 private:
  HeadlessBackend& backend_;
  const Console& console_;
};

// Made by the same GuideText as the file, so a match proves the writing and not the contents. It
// is built once and then shared.
const std::string& ExpectedGuide() {
  static const std::string text = GuideText([](std::string_view) {});
  return text;
}

class GuideTest : public ::testing::Test {
 protected:
  GuideTest() : console_(backend_), files_(memory_, backend_, console_) {
    testing::FillWithPattern(console_);
    before_ = Snapshot(console_);
  }
  std::optional<std::string> GuideFile() const { return memory_.FileBytes(kGuideFileName); }
  void ExpectScreenAsBefore() {
    const std::vector<Cell> now = Snapshot(console_);
    for (std::size_t i = 0; i < now.size(); ++i) {
      ASSERT_EQ(now[i], before_[i]) << "row " << i / 80 + 1 << ", column " << i % 80 + 1;
    }
  }

  // The order matters, as members are built in the order of declaration and files_ is given the
  // three before it.
  HeadlessBackend backend_;
  Console console_;
  MemoryFileSystem memory_;
  WatchedFiles files_;
  TuneQueue tunes_;
  std::vector<Cell> before_;
};

TEST_F(GuideTest, WritesTheWholeGuideAfterTheTuneAndAsksForEsc) {
  // No key is scripted, so the wait for ESC throws and the box is still on the screen for the
  // checks below.
  EXPECT_THROW(GenerateGuide(console_, files_, tunes_), ScriptExhausted);

  ASSERT_EQ(backend_.Tunes().size(), 1u);
  double beforeLastNote = 0;
  const auto& tune = backend_.Tunes()[0];
  for (std::size_t i = 0; i + 1 < tune.size(); ++i) beforeLastNote += tune[i].soundMs + tune[i].silenceMs;
  EXPECT_GT(beforeLastNote, 1000);
  EXPECT_GE(files_.record.writtenAtMs, beforeLastNote);
  // The wait wakes as each note after the first starts, and ends with the last.
  EXPECT_LT(files_.record.writtenAtMs, beforeLastNote + 10);
  // The tune has sixteen notes, from E10 to C3., which leaves fifteen starts to wait for.
  EXPECT_EQ(backend_.Sleeps(), 15);

  const std::optional<std::string> file = GuideFile();
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->size(), 1'811'018u);
  // Compared inside EXPECT_TRUE so that a mismatch does not print both long texts.
  EXPECT_TRUE(*file == ExpectedGuide());
  EXPECT_EQ(files_.record.writes, 1);

  // The progress shows, in light cyan on red, the last frequency when the
  // guide goes out in one write.
  EXPECT_EQ(files_.record.progressAtWrite, "512.0500");
  EXPECT_EQ(files_.record.progressAttrAtWrite, 0x4B);
  EXPECT_EQ(memory_.FileNames(), std::vector<std::string>{kGuideFileName});

  const std::vector<std::string> box = {
      " ╔═══════════════════════════════════╗ ",
      " ║     YOU FOUND THE EASTER EGG!     ║ ",
      " ║  Now generating a complete BC101  ║ ",
      " ║  frequency guide. [101GUIDE.LST]  ║ ",
      " ║  ───────────────────────────────  ║ ",
      " ║     Done - Press ESC to close     ║ ",
      " ╚═══════════════════════════════════╝ ",
  };
  // Columns 20 to 58 leave out the shadow at the right, which takes the last two of the box's 41
  // columns.
  for (std::size_t i = 0; i < box.size(); ++i) {
    EXPECT_EQ(CellText(console_, 4 + static_cast<int>(i), 20, 39), box[i]) << "row " << 4 + i;
  }
  EXPECT_EQ(console_.ReadCellAttr(4, 21), 0x4E);   // yellow on red
  EXPECT_EQ(console_.ReadCellAttr(5, 27), 0xCE);   // blinking title
  EXPECT_EQ(console_.ReadCellAttr(6, 24), 0x4F);   // white on red
  EXPECT_EQ(console_.ReadCellAttr(8, 24), 0x49);   // light blue rule
  // The done message first clears 31 cells from column 24 in light green on red; column 55 lies
  // just past them and keeps the frame's yellow.
  for (int col = 24; col <= 54; ++col) EXPECT_EQ(console_.ReadCellAttr(9, col), 0x4A) << col;
  EXPECT_EQ(console_.ReadCellAttr(9, 55), 0x4E);
  // The drop shadow keeps the characters under it, in dark grey on black.
  for (auto [row, col] : {std::pair{5, 59}, {11, 60}, {11, 22}, {8, 60}}) {
    EXPECT_EQ(console_.ReadCellChar(row, col), before_[(row - 1) * 80 + col - 1].ch);
    EXPECT_EQ(console_.ReadCellAttr(row, col), 0x08) << row << "," << col;
  }
  // The shadow starts one row down and two columns in, so the cells beside the top right and
  // bottom left corners keep their colours.
  for (auto [row, col] : {std::pair{4, 59}, {4, 60}, {11, 20}, {11, 21}, {12, 30}, {3, 40}}) {
    EXPECT_EQ(console_.ReadCellAttr(row, col), before_[(row - 1) * 80 + col - 1].attr);
  }
}

TEST_F(GuideTest, OnlyEscClosesAndTheScreenComesBackExactly) {
  backend_.Type("a\r q");
  backend_.AddKey(keys::kF1);
  backend_.AddKey(keys::kEsc);
  backend_.AddKey("x");
  GenerateGuide(console_, files_, tunes_);
  // ESC is the sixth key: the five before it are read and ignored, and the x after it stays
  // unread.
  EXPECT_EQ(backend_.KeysLeft(), 1u);
  ExpectScreenAsBefore();
}

TEST_F(GuideTest, ReplacesAnExistingGuide) {
  memory_.SetFile(kGuideFileName, "an older guide");
  backend_.AddKey(keys::kEsc);
  GenerateGuide(console_, files_, tunes_);
  EXPECT_TRUE(GuideFile() == ExpectedGuide());
}

struct FailureCase {
  const char* name;
  std::function<void(MemoryFileSystem&)> fault;
  std::string reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class GuideFailure : public GuideTest, public ::testing::WithParamInterface<FailureCase> {};

// A guide that cannot be written leaves the old one whole, never a cut one,
// and the box that follows says why; ESC closes it onto the screen as it was.
TEST_P(GuideFailure, KeepsTheOldGuideAndSaysWhy) {
  const FailureCase& c = GetParam();
  // The old guide is stored before the fault is set, so that the fault meets the program's own
  // write.
  memory_.SetFile(kGuideFileName, "an older guide");
  c.fault(memory_);
  backend_.AddKey(keys::kEsc);
  GenerateGuide(console_, files_, tunes_);
  EXPECT_EQ(backend_.Tunes().size(), 1u);
  // One ESC is enough, as GenerateGuide returns straight after the notice without a second wait.
  EXPECT_EQ(backend_.KeysLeft(), 0u);
  ExpectScreenAsBefore();
  EXPECT_FALSE(files_.record.written);
  EXPECT_EQ(memory_.FileNames(), std::vector<std::string>{kGuideFileName});
  EXPECT_EQ(GuideFile(), "an older guide");
  const std::vector<std::string> said = backend_.Said();
  // The search is needed because the guide box speaks before the notice. The sentence stays in one
  // piece: at its longest it has 59 characters, and the notice wraps beyond 60.
  EXPECT_NE(std::find(said.begin(), said.end(), "101GUIDE.LST could not be written: " + c.reason + "."),
            said.end());
}

// The guide has 1'811'018 bytes, so the limit of 1'811'010 is eight bytes short and strikes at the
// very end of the write.
INSTANTIATE_TEST_SUITE_P(
    Guide, GuideFailure,
    ::testing::Values(
        FailureCase{"ReadOnly", [](MemoryFileSystem& m) { m.SetReadOnly(true); },
                    "Read-only file system"},
        FailureCase{"DiskFullAtOnce", [](MemoryFileSystem& m) { m.FailWritesAfter(0); },
                    "No space left on device"},
        FailureCase{"DiskFullInTheLastBlock",
                    [](MemoryFileSystem& m) { m.FailWritesAfter(1'811'010); },
                    "No space left on device"},
        FailureCase{"RenameRefused", [](MemoryFileSystem& m) { m.SetRenameFails(true); },
                    "Operation not permitted"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvan
