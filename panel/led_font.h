// The ten large LED digits of the front panel, 4 rows of 5 cells each.
#pragma once

#include <array>
#include <string>

namespace korvan {

// Entry d holds digit d's four rows of five code page 437 characters, top row first.
using LedFont = std::array<std::string, 10>;

LedFont MakeLedFont();

}  // namespace korvan
