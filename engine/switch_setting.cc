/*
 * Converts a channel code to switch positions and back, switch 1 carrying the highest bit.
 */
#include "engine/switch_setting.h"

namespace korvan {

SwitchSetting::SwitchSetting(int channelCode, const Band& band) {
  for (int n = 1; n <= kCodeSwitches; ++n) {
    // Flip can set, as up_ starts at 0.
    if ((channelCode >> (kCodeSwitches - n)) & 1) Flip(n);
  }
  if (band.switch14Up) Flip(14);
  if (band.switch15Up) Flip(15);
}

int SwitchSetting::ChannelCode() const {
  int code = 0;
  for (int n = 1; n <= kCodeSwitches; ++n) code = code * 2 + (IsUp(n) ? 1 : 0);
  return code;
}

}  // namespace korvan
