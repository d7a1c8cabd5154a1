// Modal boxes centred over the screen; only ESC closes them, and the screen
// under them comes back exactly.
#pragma once

#include <string>
#include <string_view>

#include "screen/console.h"

namespace korvan {

void ShowPopup(Console& console, std::string_view markupText);

}  // namespace korvan
