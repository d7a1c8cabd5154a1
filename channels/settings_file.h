// "KORVAN.INI": the channel table between runs.
#pragma once

#include <string>
#include <string_view>

#include "channels/channel_memory.h"
#include "files/file_system.h"

namespace korvan {

inline const std::string kSettingsFileName = "KORVAN.INI";
// Where an import keeps the settings file it replaces.
inline const std::string kSettingsBackupFileName = "KORVAN.BAK";

// Fills the slots named by valid entries of the file, then rewrites the file
// in the written form (creating it when missing).
void LoadSettings(FileSystem& files, ChannelMemory& memory, const std::string& fileName);
// Writes all 16 slots; the old file stays whole unless the new one is complete.
// A file that is there but cannot be read is left as it is.
[[nodiscard]] bool SaveSettings(FileSystem& files, const ChannelMemory& memory,
                                const std::string& fileName);
// The bytes SaveSettings writes.
std::string SettingsFileText(const ChannelMemory& memory);
std::string ReplaceTabs(std::string_view text);

}  // namespace korvan
