// Modal boxes centred over the screen; only ESC closes them, and the screen
// under them comes back exactly.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace korvan {

void ShowPopup(Console& console, std::string_view markupText);

// Boxes 1 (help), 2 (reverse-lookup help), 3 (entry error with the ranges),
// 4 (accepted ranges) and 99 (internal error); 3 and 99 beep first.
void ShowMessageBox(Console& console, int box);
std::string MessageBoxText(int box);

}  // namespace korvan
