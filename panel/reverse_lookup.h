// ALT+R: the user sets the switches on the panel and reads off their frequency.
#pragma once

#include <string>

#include "panel/program.h"

namespace korvan {

// The LED texts of a decoded frequency: the whole MHz and exactly four decimals.
struct LedDigits {
  std::string integerText;
  std::string decimalText;
};
LedDigits SplitForLed(double frequency);

// Returns after ESC with the switches, the LED window, CurrentSequence and
// LastFrequency as the user left them; ALT+X leaves the program instead.
void ReverseLookup(Program& program);

}  // namespace korvan
