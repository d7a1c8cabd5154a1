// The scanner's switches drawn in SVG for the printable sheet, the way the
// front panel shows them: an UP switch has its knob at the top of the slot
// and its lamp filled, a DOWN switch its knob at the bottom and its lamp
// empty. Switch 16, the scan delay, is not part of a channel's setting and is
// drawn with a dashed knob at both ends. Black on white only, so that it
// prints the same in black and white.
#pragma once

#include <string>
#include <string_view>

#include "engine/switch_setting.h"

namespace korvan {

enum class SwitchPosition { kUp, kDown, kEitherWay };

// The position as words, for the title a screen reader reads aloud:
// "switch 7 up", "switch 16 scan delay, either way".
std::string SwitchPositionText(int number, SwitchPosition position);

// All 16 switches of the bank for a channel's setting, with gaps before the
// band switches and before switch 16. `label` names the bank for a screen
// reader.
std::string SwitchBankSvg(const SwitchSetting& setting, std::string_view label);

// One switch on its own, for the legend.
std::string SingleSwitchSvg(int number, SwitchPosition position);

}  // namespace korvan
