// Whole interactive runs on a file system that fails: every failed step has
// no effect and the run goes on as if it had worked, without a message and
// without leaving anything half-written behind.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"
#include "channels/session_log.h"
#include "channels/settings_file.h"
#include "files/real_file_system.h"
#include "testing/panel_rig.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

using Script = std::vector<ScriptKey>;

Script Typed(const std::string& text) {
  Script keys;
  for (char c : text) keys.emplace_back(Key::Char(static_cast<std::uint8_t>(c)));
  return keys;
}

Script operator+(Script first, const Script& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const Script kEnter146 = Typed("146.52\r");
// Saves the last entry into channel 3 with the tag Police.
const Script kSaveIntoChannel3 = Script{keys::kCtrlS} + Typed("y3\rPolice\r");
const Script kGuide = Typed("101.101\r");

// Runs the whole program on `files` until the script runs out; answers the
// exit status when ALT+X ended it instead.
std::optional<int> RunOn(PanelRig& rig, FileSystem& files, const Script& keys) {
  for (const ScriptKey& key : keys) rig.backend.AddKey(key);
  Program program{rig.console, files, rig.state};
  try {
    return MainLoop(program);
  } catch (const ScriptExhausted&) {
    return std::nullopt;
  }
}

// What the user sees and hears: equal means no message, no beep.
void ExpectSameRun(const PanelRig& faulty, const PanelRig& healthy) {
  EXPECT_TRUE(Snapshot(faulty.console) == Snapshot(healthy.console))
      << "faulty:\n" << ScreenRows(faulty.console) << "healthy:\n" << ScreenRows(healthy.console);
  EXPECT_EQ(faulty.backend.Tones().size(), healthy.backend.Tones().size());
  EXPECT_EQ(faulty.backend.Tunes().size(), healthy.backend.Tunes().size());
}

void ExpectChannel3Saved(const ChannelMemory& memory) {
  EXPECT_DOUBLE_EQ(memory.Slot(3).frequency.Mhz(), 146.52);
  EXPECT_EQ(TrimBlanks(memory.Slot(3).tag), "Police");
}

class TempDirectory {
 public:
  std::string Path(const std::string& name) const { return (path() / name).string(); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  const fs::path& path() const { return scratch_.path(); }

 private:
  ScratchDirectory scratch_;
};

int OpenFileDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Each stage runs from the start: on a read-only directory the screen and the
// sounds are those of a healthy run at every point, and no file appears.
TEST(FaultFlowTest, ReadOnlyDirectoryEveryStageGoesOnWithoutAMessage) {
  struct Stage {
    const char* name;
    Script keys;
    // The guide's Done line, which waits for Esc, stands only where the file was written.
    Script healthyKeys;
    bool saved;
  };
  const Script upToGuide = kEnter146 + kSaveIntoChannel3 + kGuide;
  const Stage stages[] = {
      {"logo and panel", {}, {}, false},
      {"save dialog", kEnter146 + kSaveIntoChannel3, kEnter146 + kSaveIntoChannel3, true},
      {"guide", upToGuide, upToGuide + Script{keys::kEsc}, true},
      {"sheet at exit", upToGuide + Script{keys::kAltX},
       upToGuide + Script{keys::kEsc, keys::kAltX}, true},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    PanelRig healthy;
    const std::optional<int> healthyEnd = RunOn(healthy, healthy.files, stage.healthyKeys);
    PanelRig faulty;
    faulty.files.SetReadOnly(true);
    EXPECT_EQ(RunOn(faulty, faulty.files, stage.keys), healthyEnd);
    ExpectSameRun(faulty, healthy);
    EXPECT_THAT(faulty.files.FileNames(), IsEmpty());
    if (stage.saved) {
      // The table keeps the new entry for the rest of the run.
      ExpectChannel3Saved(faulty.state.channelMemory);
      ExpectChannel3Saved(healthy.state.channelMemory);
    }
  }
}

// A settings file that exists but cannot be read is neither loaded nor
// written over: its channels would be lost to the table of this run.
TEST(FaultFlowTest, SettingsFileThatCannotBeReadIsLeftAsItIs) {
  const std::string old = "[KORVAN]\r\nCHAN=\" 2\" FREQ=\"155.2500\" TAG=\"Fire\"\r\n";
  const Script keys = kEnter146 + kSaveIntoChannel3 + Script{keys::kAltX};

  PanelRig unreadable;
  unreadable.files.SetFile(kSettingsFileName, old);
  unreadable.files.SetUnreadable(kSettingsFileName);
  EXPECT_EQ(RunOn(unreadable, unreadable.files, keys), 0);
  EXPECT_THAT(unreadable.files.FileBytes(kSettingsFileName), Optional(old));
  EXPECT_FALSE(unreadable.state.channelMemory.Slot(2).IsProgrammed());
  ExpectChannel3Saved(unreadable.state.channelMemory);
  EXPECT_THAT(unreadable.files.FileNames(),
              ElementsAre(kSettingsFileName, kHtmlSheetFileName, kSheetFileName));
  EXPECT_THAT(unreadable.files.FileBytes(kSheetFileName),
              Optional(ProgrammingSheetText(unreadable.state.channelMemory)));

  TempDirectory directory;
  fs::create_directory(directory.Path(kSettingsFileName));
  std::ofstream(directory.Path(kSettingsFileName) + "/kept", std::ios::binary) << old;
  RealFileSystem files(directory.path().string());
  PanelRig rig;
  EXPECT_EQ(RunOn(rig, files, keys), 0);
  EXPECT_TRUE(fs::is_directory(directory.Path(kSettingsFileName)));
  EXPECT_EQ(directory.Contents(kSettingsFileName + "/kept"), old);
  EXPECT_THAT(directory.Names(),
              ElementsAre(kSettingsFileName, kHtmlSheetFileName, kSheetFileName));
  ExpectChannel3Saved(rig.state.channelMemory);
  EXPECT_EQ(directory.Contents(kSheetFileName), ProgrammingSheetText(rig.state.channelMemory));
}

TEST(FaultFlowTest, DiskFullWhileTheSaveDialogWritesKeepsTheOldSettingsWhole) {
  ChannelMemory saved;
  saved.Slot(1).frequency = 155.25;
  saved.Slot(1).SetTag("Fire");
  saved.Slot(2).frequency = 30.5;
  const std::string old = SettingsFileText(saved);
  const Script keys = kEnter146 + kSaveIntoChannel3;

  PanelRig healthy;
  healthy.files.SetFile(kSettingsFileName, old);
  RunOn(healthy, healthy.files, keys);

  PanelRig full;
  full.files.SetFile(kSettingsFileName, old);
  // The load leaves the file, already in its written form, alone; the
  // dialog's write stops 100 bytes in.
  full.files.FailWritesAfter(100);
  RunOn(full, full.files, keys);
  ExpectSameRun(full, healthy);
  EXPECT_THAT(full.files.FileBytes(kSettingsFileName), Optional(old));
  EXPECT_THAT(full.files.FileNames(), ElementsAre(kSettingsFileName));
  EXPECT_EQ(full.state.channelMemory.Slot(1).frequency, 155.25);
  EXPECT_EQ(full.state.channelMemory.Slot(2).frequency, 30.5);
  ExpectChannel3Saved(full.state.channelMemory);

  // The sheet at exit does not fit either; the run still ends as usual.
  PanelRig leaving;
  leaving.files.SetFile(kSettingsFileName, old);
  leaving.files.FailWritesAfter(100);
  EXPECT_EQ(RunOn(leaving, leaving.files, keys + Script{keys::kAltX}), 0);
  EXPECT_THAT(leaving.files.FileBytes(kSettingsFileName), Optional(old));
  EXPECT_THAT(leaving.files.FileNames(), ElementsAre(kSettingsFileName));
}

// 101GUIDE.LST leads to /dev/full, so the disk fills at the guide's first
// block. The box goes at once, without the Done line and without waiting for
// Esc: the next keys are already the frequency field's.
TEST(FaultFlowTest, DiskFullDuringTheGuideRestoresAtOnceAndReleasesTheFile) {
  if (!fs::exists("/dev/full") || !fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /dev/full";
  TempDirectory directory;
  fs::create_symlink("/dev/full", directory.Path("101GUIDE.LST"));
  RealFileSystem files(directory.path().string());
  PanelRig full;
  const int openBefore = OpenFileDescriptors();
  RunOn(full, files, kGuide + kEnter146);
  EXPECT_EQ(OpenFileDescriptors(), openBefore);

  PanelRig healthy;
  RunOn(healthy, healthy.files, kGuide + Script{keys::kEsc} + kEnter146);
  ExpectSameRun(full, healthy);
  EXPECT_EQ(full.Led(), "146.5200");
  EXPECT_EQ(full.backend.Tunes().size(), 1u);
  EXPECT_TRUE(fs::is_symlink(directory.Path("101GUIDE.LST")));
}

// With /LOG on and KORVAN.LOG unwritable, entries and ALT+L look exactly as
// they do when the log is written; the flag stays as the user set it.
TEST(FaultFlowTest, UnwritableLogChangesNeitherTheEntriesNorTheIndicator) {
  const Script keys =
      kEnter146 + Typed("30.5\r") + Script{keys::kAltL, keys::kAltL} + Typed("409.6625\r");
  PanelRig healthy({"/LOG"});
  RunOn(healthy, healthy.files, keys);
  ASSERT_NE(healthy.Log(), "");

  PanelRig readOnly({"/LOG"});
  readOnly.files.SetReadOnly(true);
  RunOn(readOnly, readOnly.files, keys);
  ExpectSameRun(readOnly, healthy);
  EXPECT_TRUE(readOnly.state.loggingOn);
  EXPECT_THAT(readOnly.files.FileNames(), IsEmpty());

  TempDirectory directory;
  fs::create_directory(directory.Path(kLogFileName));
  RealFileSystem files(directory.path().string());
  PanelRig logIsADirectory({"/LOG"});
  RunOn(logIsADirectory, files, keys);
  ExpectSameRun(logIsADirectory, healthy);
  EXPECT_TRUE(logIsADirectory.state.loggingOn);
  EXPECT_EQ(logIsADirectory.Led(), "409.6625");
  EXPECT_TRUE(fs::is_empty(directory.Path(kLogFileName)));
}

}  // namespace
}  // namespace korvan
