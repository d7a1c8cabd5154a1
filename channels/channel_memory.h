// The 16 programmed channels of the scanner, as KORVAN keeps them.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>

#include "engine/frequency.h"

namespace korvan {

struct ChannelSlot {
  static constexpr std::size_t kTagWidth = 50;
  Frequency frequency;                            // none while not programmed
  std::string tag = std::string(kTagWidth, ' ');  // always exactly 50 characters

  bool IsProgrammed() const { return static_cast<bool>(frequency); }
  bool operator==(const ChannelSlot&) const = default;
  // Keeps the first 50 characters and pads a shorter text with blanks.
  void SetTag(std::string_view text);
};

class ChannelMemory {
 public:
  static constexpr int kChannels = 16;
  // Channels are numbered 1 to 16.
  ChannelSlot& Slot(int channel) { return slots_.at(channel - 1); }
  const ChannelSlot& Slot(int channel) const { return slots_.at(channel - 1); }
  // A channel whose save failed is held here alone until a later save or
  // the exit puts it into the settings file.
  bool IsUnsaved(int channel) const { return unsaved_.test(channel - 1); }
  void SetUnsaved(int channel, bool on) { unsaved_.set(channel - 1, on); }
  bool AnyUnsaved() const { return unsaved_.any(); }

 private:
  std::array<ChannelSlot, kChannels> slots_{};
  std::bitset<kChannels> unsaved_;
};

// Text without the blanks at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace korvan
