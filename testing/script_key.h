// A key in a test's key script, written as the key itself (keys::kF1) or as
// the one character it types ("7"), so that scripts read like what is typed.
#pragma once

#include <cassert>
#include <cstdint>
#include <string_view>

#include "screen/keys.h"

namespace korvan {

struct ScriptKey {
  constexpr ScriptKey(Key pressed) : key(pressed) {}  // NOLINT: implicit by design
  ScriptKey(std::string_view typed)                    // NOLINT: implicit by design
      : key(Key::Char(static_cast<std::uint8_t>(typed.at(0)))) {
    assert(typed.size() == 1);
  }
  ScriptKey(const char* typed) : ScriptKey(std::string_view(typed)) {}  // NOLINT
  operator Key() const { return key; }                                  // NOLINT
  Key key;
};

}  // namespace korvan
