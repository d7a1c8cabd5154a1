// A frequency in MHz where there may be none: a channel not programmed, no
// good entry yet, switches that name no band. Frequencies that are always
// there stay plain doubles.
#pragma once

#include <optional>

namespace korvan {

class Frequency {
 public:
  constexpr Frequency() = default;  // none
  // A frequency is its MHz, so a double stands for one where a Frequency is
  // wanted. An int does not: 0 was once "none", and none is Frequency().
  constexpr Frequency(double mhz) : mhz_(mhz) {}
  Frequency(int) = delete;

  constexpr explicit operator bool() const { return mhz_.has_value(); }
  // Only of a frequency that is there.
  constexpr double Mhz() const { return *mhz_; }

  bool operator==(const Frequency&) const = default;

 private:
  std::optional<double> mhz_;
};

}  // namespace korvan
