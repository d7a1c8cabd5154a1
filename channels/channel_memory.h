// The 16 programmed channels of the scanner, as KORVAN keeps them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/frequency.h"

namespace korvan {

struct ChannelSlot {
  static constexpr std::size_t kTagWidth = 50;
  Frequency frequency;                            // none while not programmed
  std::string tag = std::string(kTagWidth, ' ');  // always exactly 50 characters

  bool IsProgrammed() const { return static_cast<bool>(frequency); }
  // Keeps the first 50 characters and pads a shorter text with blanks.
  void SetTag(std::string_view text);
};

class ChannelMemory {
 public:
  static constexpr int kChannels = 16;
  // Channels are numbered 1 to 16.
  ChannelSlot& Slot(int channel) { return slots_.at(channel - 1); }
  const ChannelSlot& Slot(int channel) const { return slots_.at(channel - 1); }

 private:
  std::array<ChannelSlot, kChannels> slots_{};
};

// Text without the blanks at either end.
std::string TrimBlanks(std::string_view text);

}  // namespace korvan
