// What saving a frequency to a channel asks and checks, wherever it is asked:
// the save dialog on the panel's row 18 and the plain-text "s" line.
#pragma once

#include <string>
#include <string_view>

#include "channels/channel_memory.h"
#include "channels/settings_file.h"
#include "files/file_system.h"

namespace korvan {

inline constexpr std::string_view kSaveQuestion = "Save this frequency? [Y/N] ";
inline constexpr std::string_view kChannelQuestion = "Save to which channel [1-16]? ";
inline constexpr std::string_view kTagPrompt = "Alpha: ";
inline constexpr int kChannelFieldWidth = 2;
inline constexpr std::string_view kChannelFieldCharacters = "0123456789";
inline constexpr std::string_view kChangedElsewhere =
    "KORVAN.INI was changed by another KORVAN; its channels are shown";

// The characters an alpha tag may hold: 32-126, 128-154 and 160-165. The
// settings file carries every one of them back unchanged.
std::string TagCharacters();

// Only frequencies inside the accepted ranges go into the table.
bool MaySave(double frequency);
// The channel the field's digits name: 0 declines (nothing, "0" or "00"),
// a number above 16 is asked again.
int ChannelOfDigits(std::string_view digits);
// A channel holding another frequency is replaced only after "Replace
// ###.#### MHz? [Y/N] ".
bool AsksToReplace(const ChannelSlot& slot, double frequency);
std::string ReplaceQuestion(const ChannelSlot& slot);
// The same frequency again is a chance to edit its tag, which the tag field
// then starts with; any other starts empty.
std::string OfferedTag(const ChannelSlot& slot, double frequency);
// The frequency and tag into the channel, and the channel into the settings
// file, leaving the others there as they are now (MergeIntoSettings). A
// channel that could not be written stays in the table, held alone.
SettingsMerge StoreInChannel(FileSystem& files, ChannelMemory& memory, int channel,
                             double frequency, std::string_view tag);
// What the user is told of a save that failed: "KORVAN.INI could not be
// written: Permission denied. Channel 5 is kept until you exit; free the
// disk or the folder and save again."
std::string FailedSaveText(const FileFailure& failure, int channel);

}  // namespace korvan
