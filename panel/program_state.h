// The values that live for the whole run. main owns the one instance and
// hands it to the modes that read or change it.
#pragma once

#include <optional>

#include "channels/channel_memory.h"
#include "engine/frequency.h"
#include "engine/switch_setting.h"
#include "panel/led_font.h"
#include "sound/tune_queue.h"

namespace korvan {

struct ProgramState {
  ChannelMemory channelMemory;
  LedFont ledFont;
  // The setting last shown on the panel; none before the first frequency
  // is encoded, and none after one that could not be.
  std::optional<SwitchSetting> currentSequence;
  Frequency lastFrequency;  // none until the first good entry
  bool loggingOn = false;
  // KORVAN.INI was there but could not be read: the table is not what it
  // holds, so no sheet is written from it.
  bool settingsUnread = false;
  // The tunes still playing, for the one that the guide queues behind them.
  TuneQueue tunes;
};

// A fresh run's values: the LED font filled, 16 empty channels, nothing shown yet.
ProgramState MakeProgramState();

}  // namespace korvan
