// The colours of the panel's parts that code paints; the panel's fixed text
// carries its own colours as markup codes.
#pragma once

#include "screen/colours.h"

namespace korvan::panel_colours {

using enum PcColour;

// Switch numbers, slot frames, knobs and dark lamps.
inline constexpr ColourPair kSwitch{kBlack, kLightGrey};
// The number label and slot frame of the switch the reverse lookup selects.
inline constexpr ColourPair kSelectedSwitch{kRed, kLightGrey};
inline constexpr ColourPair kLitLamp{kLightRed, kLightGrey};
inline constexpr ColourPair kLedDigits{kLightRed, kBlack};
inline constexpr ColourPair kLogOn{kLightGreen, kBlack};
inline constexpr ColourPair kLogOff{kLightRed, kBlack};
// "  Actual: " and the channel frequency behind it; the blank read-out.
inline constexpr ColourPair kActualLabel{kWhite, kBlack};
inline constexpr ColourPair kActualFrequency{kYellow, kBlack};
inline constexpr ColourPair kActualBlank{kRed, kBlack};
// "■ Reverse Lookup ■" in place of the entry row.
inline constexpr ColourPair kModeTitle{kYellow, kBlack};
// The credits: the cleared screen under them (and the colours left to the
// terminal afterwards), their texts, and the rules around the recommendation.
inline constexpr ColourPair kCreditsScreen{kWhite, kBlack};
inline constexpr ColourPair kCreditsText{kYellow, kBlack};
inline constexpr ColourPair kCreditsRule{kWhite, kBlack};

}  // namespace korvan::panel_colours
