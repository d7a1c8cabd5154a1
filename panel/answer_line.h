// An answer as one line of words, for whoever cannot look at the drawn panel:
// a script, a screen reader, a braille display. Its form is stable, so that
// scripts can read it:
//   146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14
//   155.1234 MHz (actual 155.1250 MHz): up 1 3 4 5 9 10 12 13 15; down 2 6 7 8 11 14
#pragma once

#include <string>

#include "engine/switch_setting.h"

namespace korvan {

// "up 1 2 3 ...; down 4 8 ...", switches 1 to 15 in order; "up none" or
// "down none" where a list is empty.
std::string SwitchListText(const SwitchSetting& setting);

// The line for `setting`, entered as `asked` MHz: the actual frequency it
// gives is named where it differs from the one asked.
std::string AnswerLine(double asked, const SwitchSetting& setting);

// The short answer, on one line of a 40-cell braille display for every
// setting: the frequency the switches give and the switches UP, a run of
// four or more written as its ends ("146.52: up 1 2 3 5 6 7 9 11 15",
// "10.745: up 1-15"); switches that select no band say so.
std::string BriefLine(const SwitchSetting& setting);

// Which of the two lines an answer is given in.
enum class AnswerForm { kFull, kBrief };

}  // namespace korvan
