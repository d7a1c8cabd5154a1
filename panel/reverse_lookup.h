// ALT+R: the user sets the switches on the panel and reads off their frequency.
#pragma once

#include <optional>
#include <string>

#include "panel/program.h"
#include "ui/mode_exit.h"

namespace korvan {

// The LED texts of a decoded frequency: the whole MHz and exactly four decimals.
struct LedDigits {
  std::string integerText;
  std::string decimalText;
};
LedDigits SplitForLed(double frequency);

// Ends with ESC, the switches, the LED window, CurrentSequence and
// LastFrequency as the user left them and the entry row drawn again; or with
// ALT+X, the panel as it stands. Opened by a click on a switch, the lookup
// starts with that switch selected and flipped, as a click inside it does.
ModeExit ReverseLookup(Program& program, std::optional<int> clickedSwitch = std::nullopt);

}  // namespace korvan
