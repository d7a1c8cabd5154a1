// The positions of the scanner's programming switches 1 to 15: a 13-bit
// channel code on switches 1 to 13, the band on switches 14 and 15. Switch 16
// (scan delay) has nothing to do with the frequency and is not part of it.
#pragma once

#include <cstdint>

#include "engine/band_plan.h"

namespace korvan {

class SwitchSetting {
 public:
  static constexpr int kSwitches = 15;
  static constexpr int kCodeSwitches = 13;

  // Every switch DOWN.
  constexpr SwitchSetting() = default;
  // Switches 1 to 13 carry `channelCode` (0 to 8191), switch 1 its bit 12;
  // switches 14 and 15 are set as `band` wants them.
  SwitchSetting(int channelCode, const Band& band);

  // Switch n, 1 to 15.
  bool IsUp(int n) const { return (up_ >> (n - 1)) & 1U; }
  void Flip(int n) { up_ ^= static_cast<std::uint16_t>(1U << (n - 1)); }

  // The number on switches 1 to 13.
  int ChannelCode() const;
  // The band that switches 14 and 15 select; none when both are DOWN.
  const Band* SelectedBand() const { return BandForSwitches(IsUp(14), IsUp(15)); }

  bool operator==(const SwitchSetting&) const = default;

 private:
  std::uint16_t up_ = 0;  // bit n - 1 set while switch n is UP
};

}  // namespace korvan
