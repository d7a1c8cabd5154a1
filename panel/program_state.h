// The values that live for the whole run. main owns the one instance and
// hands it to the modes that read or change it.
#pragma once

#include <string>

#include "channels/channel_memory.h"
#include "engine/codec.h"
#include "panel/led_font.h"

namespace korvan {

struct ProgramState {
  ChannelMemory channelMemory;
  LedFont ledFont;
  SwitchSequence currentSequence;  // the setting last shown on the panel
  double lastFrequency = 0;        // MHz; 0 until the first good entry
  bool loggingOn = false;
};

}  // namespace korvan
