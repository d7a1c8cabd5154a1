// The scanner's switches drawn in SVG for the printable sheet, the way the
// front panel shows them: an UP switch has its knob at the top of the slot
// and its lamp filled, a DOWN switch its knob at the bottom and its lamp
// empty. Switch 16, the scan delay, is not part of a channel's setting and is
// drawn with a dashed knob at both ends. Black on white only, so that it
// prints the same in black and white.
//
// The drawings are appended to the page being built rather than returned:
// a full sheet holds 256 of them, and building each in its own strings cost
// more than the rest of a "/COMPILE" together.
#pragma once

#include <string>
#include <string_view>

#include "engine/switch_setting.h"

namespace korvan {

enum class SwitchPosition { kUp, kDown, kEitherWay };

// All 16 switches of the bank for a channel's setting, with gaps before the
// band switches and before switch 16. `label` names the bank for a screen
// reader; each switch has its position in words as its title, as in
// "switch 7 up" or "switch 16 scan delay, either way". Given the setting of
// the bank `above`, the switches whose position differs from it are drawn
// with a heavy frame round the slot and titled so ("switch 7 up, changed"):
// owners set the channels one after the other and move only those.
void AppendSwitchBankSvg(std::string& page, const SwitchSetting& setting, std::string_view label,
                         const SwitchSetting* above = nullptr);

// One switch on its own, for the legend.
void AppendSingleSwitchSvg(std::string& page, int number, SwitchPosition position,
                           bool changed = false);

}  // namespace korvan
