// Switch settings as the tests' tables write them: one character per switch,
// '1' UP and '0' DOWN, switch 1 first.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/codec.h"

namespace korvan {
namespace testing {

// `positions` holds 15 characters.
SwitchSetting SettingOf(std::string_view positions);
std::string Positions(const SwitchSetting& setting);
// "" for no setting at all.
std::string Positions(const std::optional<SwitchSetting>& setting);

}  // namespace testing

// How failure messages show settings and encoder results.
void PrintTo(const SwitchSetting& setting, std::ostream* out);
void PrintTo(const Encoding& encoding, std::ostream* out);

}  // namespace korvan
