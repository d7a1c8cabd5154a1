/*
 * Holds the rules for saving a frequency to a channel, apart from any prompting. The questions and
 * the offered tag are worked out from the slot as it stands, so they must be asked for before
 * StoreInChannel overwrites it.
 */
#include "channels/channel_save.h"

#include "channels/settings_file.h"
#include "engine/codec.h"

namespace korvan {

std::string TagCharacters() {
  std::string allowed;
  const auto addRange = [&allowed](int first, int last) {
    // The counter is an int because codes from 128 up do not fit a signed char.
    for (int code = first; code <= last; ++code) allowed += static_cast<char>(code);
  };
  addRange(32, 126);
  addRange(128, 154);
  addRange(160, 165);
  return allowed;
}

bool MaySave(double frequency) { return IsFrequencyAccepted(frequency); }

int ChannelOfDigits(std::string_view digits) {
  int channel = 0;
  // "07" gives 7 and "16" gives 1 * 10 + 6; nothing here rejects other characters.
  for (char digit : digits) channel = channel * 10 + (digit - '0');
  return channel;
}

bool AsksToReplace(const ChannelSlot& slot, double frequency) {
  return slot.IsProgrammed() && slot.frequency != frequency;
}

std::string ReplaceQuestion(const ChannelSlot& slot) {
  return "Replace " + FormatFrequency(slot.frequency.Mhz()) + " MHz? [Y/N] ";
}

std::string OfferedTag(const ChannelSlot& slot, double frequency) {
  if (slot.frequency != frequency) return "";
  // Cuts the padding to 50 characters; leading blanks stay.
  const auto last = slot.tag.find_last_not_of(' ');
  return last == std::string::npos ? "" : slot.tag.substr(0, last + 1);
}

SettingsMerge StoreInChannel(FileSystem& files, ChannelMemory& memory, int channel,
                             double frequency, std::string_view tag) {
  // Throws for a channel outside 1 to 16, before anything has changed.
  ChannelSlot& slot = memory.Slot(channel);
  slot.frequency = frequency;
  slot.SetTag(tag);
  // Marked before the merge, which is handed the memory with this channel already counted as
  // unsaved.
  memory.SetUnsaved(channel, true);
  return MergeIntoSettings(files, memory, kSettingsFileName);
}

std::string FailedSaveText(const FileFailure& failure, int channel) {
  return FailureText(failure) + ". Channel " + std::to_string(channel) +
         " is kept until you exit; free the disk or the folder and save again.";
}

}  // namespace korvan
