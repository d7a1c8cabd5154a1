// The scanner's three bands: which whole MHz each takes, and how a 13-bit
// channel code maps to a frequency within it.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace korvan {

// Positions of switches 1..n: '1' for UP, '0' for DOWN, switch 1 first.
// 15 positions are a full setting; "" means "cannot be encoded".
using SwitchSequence = std::string;

struct Band {
  const char* name;
  int firstWholeMhz;   // whole-number window, inclusive
  int lastWholeMhz;
  int base;            // frequency = (base - code) / stepsPerMhz
  int stepsPerMhz;
  char switch14;       // '1' UP, '0' DOWN
  char switch15;
  double bottom;       // accept range, inclusive: frequencies of codes 8191 .. 0
  double top;
};

constexpr int kMaxChannelCode = 8191;

const std::array<Band, 3>& BandPlan();
// The band whose whole-number window holds `wholeMhz`, if any.
const Band* BandForWholeMhz(double wholeMhz);
// The band that switches 14 and 15 select, if any.
const Band* BandForSwitches(char switch14, char switch15);

}  // namespace korvan
