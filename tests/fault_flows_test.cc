// Whole interactive runs on a file system that fails: a write the user
// relies on says that it failed and why, in a box that ESC closes, the run
// goes on with nothing lost from its table, nothing half-written is left
// behind, and the exit status tells of what could not be written.
#ifndef _WIN32
#include <unistd.h>
#endif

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

// Whether the run said `words` aloud beside the screen, as every box does;
// a box says its rows, which break the words at their blanks.
bool Said(const PanelRig& rig, const std::string& words) {
  std::string all;
  for (const std::string& row : rig.backend.Said()) all += row + " ";
  return all.find(words) != std::string::npos;
}

const std::string kReadOnlySave =
    "KORVAN.INI could not be written: Read-only file system. Channel 3 is kept until you "
    "exit; free the disk or the folder and save again.";

// Each stage runs from the start on a read-only directory: every write the
// user relies on is told with its reason, the table keeps the channel, no
// file appears, and the exit ends with status 1 under the names of the files.
TEST(FaultFlowTest, ReadOnlyDirectoryEveryFailedWriteIsTold) {
  struct Stage {
    const char* name;
    Script keys;
    std::string told;  // the box's words; none for the logo and the panel
    std::optional<int> end;
  };
  const Script saved = kEnter146 + kSaveIntoChannel3 + Script{keys::kEsc};
  const Stage stages[] = {
      {"logo and panel", {}, "", std::nullopt},
      {"save dialog", saved, kReadOnlySave, std::nullopt},
      {"guide", saved + kGuide + Script{keys::kEsc},
       "101GUIDE.LST could not be written: Read-only file system.", std::nullopt},
      {"exit", saved + Script{keys::kAltX}, "", 1},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    PanelRig faulty;
    faulty.files.SetReadOnly(true);
    EXPECT_EQ(RunOn(faulty, faulty.files, stage.keys), stage.end);
    if (!stage.told.empty()) {
      EXPECT_TRUE(Said(faulty, stage.told)) << ScreenRows(faulty.console);
    }
    EXPECT_THAT(faulty.files.FileNames(), IsEmpty());
    if (stage.keys.size() > 1) {
      ExpectChannel3Saved(faulty.state.channelMemory);
      EXPECT_TRUE(faulty.state.channelMemory.IsUnsaved(3));
    }
  }
  PanelRig healthy;
  PanelRig faulty;
  faulty.files.SetReadOnly(true);
  RunOn(healthy, healthy.files, kEnter146);
  RunOn(faulty, faulty.files, kEnter146);
  EXPECT_TRUE(Snapshot(faulty.console) == Snapshot(healthy.console));
}

// The box stands over the panel until ESC, and the panel is whole after it.
TEST(FaultFlowTest, TheFailedSaveIsShownOverThePanel) {
  PanelRig faulty;
  faulty.files.SetReadOnly(true);
  RunOn(faulty, faulty.files, kEnter146 + kSaveIntoChannel3);
  const std::string rows = ScreenRows(faulty.console);
  EXPECT_NE(rows.find("KORVAN.INI could not be written: Read-only file system."),
            std::string::npos) << rows;
  EXPECT_EQ(faulty.backend.Tones().size(), 1u);
  PanelRig closed;
  closed.files.SetReadOnly(true);
  PanelRig healthy;
  RunOn(closed, closed.files, kEnter146 + kSaveIntoChannel3 + Script{keys::kEsc});
  RunOn(healthy, healthy.files, kEnter146 + kSaveIntoChannel3);
  EXPECT_TRUE(Snapshot(closed.console) == Snapshot(healthy.console))
      << "closed:\n" << ScreenRows(closed.console) << "healthy:\n" << ScreenRows(healthy.console);
}

// A settings file that exists but cannot be read is neither loaded nor
// written over, and no sheet is made from the empty table: the run says so
// at its start, at each save and at the exit, which ends with status 1.
TEST(FaultFlowTest, SettingsFileThatCannotBeReadIsLeftAsItIs) {
  const std::string old = "[KORVAN]\r\nCHAN=\" 2\" FREQ=\"155.2500\" TAG=\"Fire\"\r\n";
  const Script keys = Script{keys::kEsc} + kEnter146 + kSaveIntoChannel3 +
                      Script{keys::kEsc, keys::kAltX};
  const auto expectTold = [](const PanelRig& rig, const std::string& reason) {
    EXPECT_TRUE(Said(rig, "KORVAN.INI could not be read: " + reason +
                              "; the channels start empty, and no sheet is written over them."));
    EXPECT_TRUE(Said(rig, "KORVAN.INI could not be read: " + reason +
                              ". Channel 3 is kept until you exit; free the disk or the folder "
                              "and save again."));
    EXPECT_NE(ScreenRows(rig.console).find("No sheet was written: KORVAN.INI could not be read."),
              std::string::npos);
    ExpectChannel3Saved(rig.state.channelMemory);
  };

  PanelRig unreadable;
  unreadable.files.SetFile(kSettingsFileName, old);
  unreadable.files.SetUnreadable(kSettingsFileName);
  EXPECT_EQ(RunOn(unreadable, unreadable.files, keys), 1);
  expectTold(unreadable, "Input/output error");
  EXPECT_THAT(unreadable.files.FileNames(), ElementsAre(kSettingsFileName));
  EXPECT_THAT(unreadable.files.FileBytes(kSettingsFileName), Optional(old));

  TempDirectory directory;
  fs::create_directory(directory.Path(kSettingsFileName));
  std::ofstream(directory.Path(kSettingsFileName) + "/kept", std::ios::binary) << old;
  std::ofstream(directory.Path(kSheetFileName), std::ios::binary) << "two channels";
  RealFileSystem files(directory.path().string());
  PanelRig rig;
  EXPECT_EQ(RunOn(rig, files, keys), 1);
  expectTold(rig, files.ReadAll(kSettingsFileName).Reason());
  EXPECT_TRUE(fs::is_directory(directory.Path(kSettingsFileName)));
  EXPECT_EQ(directory.Contents(kSettingsFileName + "/kept"), old);
  EXPECT_THAT(directory.Names(), ElementsAre(kSettingsFileName, kSheetFileName));
  EXPECT_EQ(directory.Contents(kSheetFileName), "two channels");
}

TEST(FaultFlowTest, DiskFullWhileTheSaveDialogWritesKeepsTheOldSettingsWhole) {
  ChannelMemory saved;
  saved.Slot(1).frequency = 155.25;
  saved.Slot(1).SetTag("Fire");
  saved.Slot(2).frequency = 30.5;
  const std::string old = SettingsFileText(saved);
  const Script keys = kEnter146 + kSaveIntoChannel3 + Script{keys::kEsc};

  PanelRig full;
  full.files.SetFile(kSettingsFileName, old);
  // The load leaves the file, already in its written form, alone; the
  // dialog's write stops 100 bytes in.
  full.files.FailWritesAfter(100);
  RunOn(full, full.files, keys);
  EXPECT_TRUE(Said(full, "KORVAN.INI could not be written: No space left on device. Channel 3 "
                         "is kept until you exit; free the disk or the folder and save again."));
  EXPECT_THAT(full.files.FileBytes(kSettingsFileName), Optional(old));
  EXPECT_THAT(full.files.FileNames(), ElementsAre(kSettingsFileName));
  EXPECT_EQ(full.state.channelMemory.Slot(1).frequency, 155.25);
  EXPECT_EQ(full.state.channelMemory.Slot(2).frequency, 30.5);
  ExpectChannel3Saved(full.state.channelMemory);

  // The exit tries the channel again and the sheets; nothing fits, and the
  // status says so.
  PanelRig leaving;
  leaving.files.SetFile(kSettingsFileName, old);
  leaving.files.FailWritesAfter(100);
  EXPECT_EQ(RunOn(leaving, leaving.files, keys + Script{keys::kAltX}), 1);
  EXPECT_NE(ScreenRows(leaving.console).find("KORVAN.INI could not be written: No space left"),
            std::string::npos);
  EXPECT_THAT(leaving.files.FileBytes(kSettingsFileName), Optional(old));
  EXPECT_THAT(leaving.files.FileNames(), ElementsAre(kSettingsFileName));
}

// 101GUIDE.LST is a link to /dev/full: a device is no place for the guide,
// so it is refused before a byte is written, the box says why, the link
// stays, and no file is left open.
TEST(FaultFlowTest, AGuideLinkedToADeviceIsRefusedAndTheLinkStays) {
  if (!fs::exists("/dev/full") || !fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /dev/full";
  TempDirectory directory;
  fs::create_symlink("/dev/full", directory.Path("101GUIDE.LST"));
  RealFileSystem files(directory.path().string());
  PanelRig full;
  const int openBefore = OpenFileDescriptors();
  RunOn(full, files, kGuide + Script{keys::kEsc} + kEnter146);
  EXPECT_EQ(OpenFileDescriptors(), openBefore);
  EXPECT_TRUE(Said(full, "101GUIDE.LST could not be written: Not a regular file."));
  EXPECT_EQ(full.Led(), "146.5200");
  EXPECT_EQ(full.backend.Tunes().size(), 1u);
  EXPECT_TRUE(fs::is_symlink(directory.Path("101GUIDE.LST")));
}

#ifndef _WIN32
// A real folder the user may not write into, and a write-protected
// KORVAN.INI in a folder the user may: the box names the file and the
// system's reason, and the exit that follows fails the same way. Windows
// keeps no such rights on a folder; its own test covers the file.
TEST(FaultFlowTest, AReadOnlyFolderOrFileIsToldWithTheSystemsReason) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  for (const bool folderReadOnly : {true, false}) {
    SCOPED_TRACE(folderReadOnly ? "read-only folder" : "write-protected file");
    TempDirectory directory;
    std::ofstream(directory.Path(kSettingsFileName), std::ios::binary)
        << SettingsFileText(ChannelMemory{});
    fs::permissions(folderReadOnly ? directory.path() : fs::path(directory.Path(kSettingsFileName)),
                    fs::perms::owner_write, fs::perm_options::remove);
    RealFileSystem files(directory.path().string());
    PanelRig rig;
    EXPECT_EQ(RunOn(rig, files, kEnter146 + kSaveIntoChannel3 + Script{keys::kEsc, keys::kAltX}),
              1);
    fs::permissions(directory.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(Said(rig, "KORVAN.INI could not be written: Permission denied. Channel 3 is kept "
                          "until you exit; free the disk or the folder and save again."));
    EXPECT_NE(ScreenRows(rig.console).find("KORVAN.INI could not be written: Permission denied."),
              std::string::npos) << ScreenRows(rig.console);
    EXPECT_EQ(directory.Contents(kSettingsFileName), SettingsFileText(ChannelMemory{}));
    if (folderReadOnly) EXPECT_THAT(directory.Names(), ElementsAre(kSettingsFileName));
  }
}
#endif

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

}

// A folder in the log's place can never take a line: logging goes off and
// says why, at the start with /LOG and again at each ALT+L.
TEST(FaultFlowTest, AFolderNamedLikeTheLogTurnsLoggingOff) {
  TempDirectory directory;
  fs::create_directory(directory.Path(kLogFileName));
  RealFileSystem files(directory.path().string());
  const std::string told = FailureText({kLogFileName, files.Append(kLogFileName, "").Reason()}) +
                           "; logging is off.";
  PanelRig rig({"/LOG"});
  RunOn(rig, files,
        Script{keys::kEsc} + kEnter146 + Script{keys::kAltL, keys::kEsc} + Typed("30.5\r"));
  EXPECT_TRUE(Said(rig, told)) << ScreenRows(rig.console);
  EXPECT_FALSE(rig.state.loggingOn);
  EXPECT_EQ(rig.Led(), " 30.5000");
  EXPECT_FALSE(rig.state.loggingOn);
  EXPECT_TRUE(fs::is_empty(directory.Path(kLogFileName)));
}

}  // namespace
}  // namespace korvan
