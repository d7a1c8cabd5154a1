// Any bytes as "KORVAN.INI": loading must neither crash nor hang, and what it
// writes back must load again to the same channels and the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "channels/settings_file.h"
#include "engine/codec.h"
#include "testing/memory_file_system.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvan;
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, std::string(reinterpret_cast<const char*>(data), size));
  ChannelMemory memory;
  LoadSettings(files, memory, kSettingsFileName);

  const std::string written = SettingsFileText(memory);
  FuzzCheck(files.FileBytes(kSettingsFileName) == written);
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    const ChannelSlot& slot = memory.Slot(channel);
    FuzzCheck(slot.tag.size() == ChannelSlot::kTagWidth);
    FuzzCheck(!slot.frequency || IsFrequencyAccepted(slot.frequency.Mhz()));
  }

  ChannelMemory again;
  LoadSettings(files, again, kSettingsFileName);
  FuzzCheck(files.FileBytes(kSettingsFileName) == written);
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    FuzzCheck(again.Slot(channel).frequency == memory.Slot(channel).frequency);
    FuzzCheck(TrimBlanks(again.Slot(channel).tag) == TrimBlanks(memory.Slot(channel).tag));
  }
  return 0;
}
