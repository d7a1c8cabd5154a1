/*
 * Turns switch settings into strings of '1' and '0' and back, and uses the same form to print them
 * in failure messages.
 */
#include "testing/switch_positions.h"

#include <cassert>

namespace korvan {
namespace testing {

SwitchSetting SettingOf(std::string_view positions) {
  assert(positions.size() == SwitchSetting::kSwitches);
  SwitchSetting setting;
  for (int n = 1; n <= SwitchSetting::kSwitches; ++n) {
    // Flip only turns a switch over, so this counts on a new setting having all switches DOWN.
    if (positions[n - 1] == '1') setting.Flip(n);
  }
  return setting;
}

std::string Positions(const SwitchSetting& setting) {
  std::string positions;
  for (int n = 1; n <= SwitchSetting::kSwitches; ++n) positions += setting.IsUp(n) ? '1' : '0';
  return positions;
}

std::string Positions(const std::optional<SwitchSetting>& setting) {
  return setting ? Positions(*setting) : "";
}

}  // namespace testing

// It stands in the namespace of SwitchSetting because GoogleTest finds PrintTo by
// argument-dependent lookup.
void PrintTo(const SwitchSetting& setting, std::ostream* out) {
  *out << testing::Positions(setting);
}

void PrintTo(const Encoding& encoding, std::ostream* out) {
  switch (encoding.outcome) {
    case Encoding::Outcome::kEncoded: *out << testing::Positions(encoding.setting); break;
    case Encoding::Outcome::kCannotEncode: *out << "cannot encode"; break;
    case Encoding::Outcome::kOutsideEveryBand: *out << "outside every band"; break;
  }
}

}  // namespace korvan
