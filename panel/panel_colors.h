// The colours of the panel's parts that code paints; the panel's fixed text
// carries its own colours as markup codes.
#pragma once

#include "screen/colors.h"

namespace korvan::panel_colors {

using enum PcColor;

// Switch numbers, slot frames, knobs and dark lamps.
inline constexpr ColorPair kSwitch{kBlack, kLightGrey};
// The number label and slot frame of the switch the reverse lookup selects.
inline constexpr ColorPair kSelectedSwitch{kRed, kLightGrey};
inline constexpr ColorPair kLitLamp{kLightRed, kLightGrey};
inline constexpr ColorPair kLedDigits{kLightRed, kBlack};
inline constexpr ColorPair kLogOn{kLightGreen, kBlack};
inline constexpr ColorPair kLogOff{kLightRed, kBlack};
// "  Actual: " and the channel frequency behind it; the blank read-out.
inline constexpr ColorPair kActualLabel{kWhite, kBlack};
inline constexpr ColorPair kActualFrequency{kYellow, kBlack};
inline constexpr ColorPair kActualBlank{kRed, kBlack};
// "■ Reverse Lookup ■" in place of the entry row.
inline constexpr ColorPair kModeTitle{kYellow, kBlack};
// The credits: the cleared screen under them (and the colours left to the
// terminal afterwards), their texts, and the rules around the recommendation.
inline constexpr ColorPair kCreditsScreen{kWhite, kBlack};
inline constexpr ColorPair kCreditsText{kYellow, kBlack};
inline constexpr ColorPair kCreditsRule{kWhite, kBlack};

}  // namespace korvan::panel_colors
