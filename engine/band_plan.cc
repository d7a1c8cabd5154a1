/*
 * Holds the constants of the three bands and finds a band by whole MHz or by its two switch
 * positions. The lookups return pointers into one static table, so they stay valid and must not be
 * freed.
 */
#include "engine/band_plan.h"

namespace korvan {

const std::array<Band, 3>& BandPlan() {
  // Base / steps is the band's top (code 0); (base - 8191) / steps its bottom.
  static const std::array<Band, 3> kPlan = {{
      {"low band", 10, 51, 10340, 200, true, true, 10.745, 51.7},
      {"middle band", 143, 184, 36940, 200, false, true, 143.745, 184.7},
      {"high band", 409, 512, 40964, 80, true, false, 409.6625, 512.05},
  }};
  return kPlan;
}

// Expects the fraction already cut off: 51 finds the low band, but 51.9 lies above its window and
// finds none.
const Band* BandForWholeMhz(double wholeMhz) {
  for (const Band& band : BandPlan()) {
    if (wholeMhz >= band.firstWholeMhz && wholeMhz <= band.lastWholeMhz) return &band;
  }
  return nullptr;
}

// Both switches DOWN match no row, so that pair yields null.
const Band* BandForSwitches(bool switch14Up, bool switch15Up) {
  for (const Band& band : BandPlan()) {
    if (band.switch14Up == switch14Up && band.switch15Up == switch15Up) return &band;
  }
  return nullptr;
}

}  // namespace korvan
