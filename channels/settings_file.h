// "KORVAN.INI": the channel table between runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_memory.h"
#include "files/file_failure.h"
#include "files/file_system.h"

namespace korvan {

inline const std::string kSettingsFileName = "KORVAN.INI";
// Where an import keeps the settings file it replaces.
inline const std::string kSettingsBackupFileName = "KORVAN.BAK";
// Where the loader keeps a file it found in another form before it rewrites
// it, so that lines it could not read are not lost.
inline const std::string kSettingsKeptFileName = "KORVAN.OLD";

// What a load found beside the channels.
struct SettingsLoad {
  // The file is there but cannot be read: the table stays empty, and no
  // sheet may be written from it over what the file holds.
  std::optional<FileFailure> unreadable;
  // The first lines the reader could not take, each with its number and cut
  // to what a message has room for, and how many more there were.
  std::vector<std::string> unreadLines;
  std::size_t moreUnread = 0;
  // Why the file was left in its own form: its copy could not be kept.
  std::optional<FileFailure> notKept;
};

// Fills the slots named by valid entries of the file, then rewrites the file
// in the written form (creating it when missing), keeping a file it found in
// another form as KORVAN.OLD first.
SettingsLoad LoadSettings(FileSystem& files, ChannelMemory& memory, const std::string& fileName);
// The lines that tell the user what a load found, none when all was read.
std::vector<std::string> SettingsLoadLines(const SettingsLoad& load);
// Writes all 16 slots; the old file stays whole unless the new one is complete.
// A file that is there but cannot be read is left as it is.
FileStatus SaveSettings(FileSystem& files, const ChannelMemory& memory,
                        const std::string& fileName);

// What putting the table's channels into the settings file did.
struct SettingsMerge {
  std::optional<FileFailure> failure;
  // Other channels in the file differed from the table, which now shows them.
  bool changedElsewhere = false;
};
// Under the file's lock, from the read to the rename: reads the file as it
// is now, takes into the table every channel that differs there, except
// those the table alone holds (IsUnsaved), and writes the table back. On
// success no channel is held alone any more.
SettingsMerge MergeIntoSettings(FileSystem& files, ChannelMemory& memory,
                                const std::string& fileName);
// The bytes SaveSettings writes.
std::string SettingsFileText(const ChannelMemory& memory);
std::string ReplaceTabs(std::string_view text);

}  // namespace korvan
