// The scanner's three bands: which whole MHz each takes, and how a 13-bit
// channel code maps to a frequency within it.
#pragma once

#include <array>

namespace korvan {

struct Band {
  const char* name;
  int firstWholeMhz;   // whole-number window, inclusive
  int lastWholeMhz;
  int base;            // frequency = (base - code) / stepsPerMhz
  int stepsPerMhz;
  bool switch14Up;     // the band's positions of switches 14 and 15
  bool switch15Up;
  double bottom;       // accept range, inclusive: frequencies of codes 8191 .. 0
  double top;
};

constexpr int kMaxChannelCode = 8191;

const std::array<Band, 3>& BandPlan();
// The band whose whole-number window holds `wholeMhz`, if any.
const Band* BandForWholeMhz(double wholeMhz);
// The band that switches 14 and 15 select, if any.
const Band* BandForSwitches(bool switch14Up, bool switch15Up);

}  // namespace korvan
