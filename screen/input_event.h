// What the user does, in the order done: a key pressed, or a click of the
// mouse's main button on a cell of the screen.
#pragma once

#include <variant>

#include "screen/keys.h"

namespace korvan {

struct Click {
  int row = 1;  // 1 to 25
  int col = 1;  // 1 to 80
  constexpr bool operator==(const Click&) const = default;
};

using InputEvent = std::variant<Key, Click>;

}  // namespace korvan
