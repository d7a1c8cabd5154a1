// KORVAN's own boxes: the help screens, the entry-error box with the accepted
// ranges, the ranges alone, and the internal-error box.
#pragma once

#include <string>

#include "screen/console.h"

namespace korvan {

// Boxes 1 (help), 2 (reverse-lookup help), 3 (entry error with the ranges),
// 4 (accepted ranges) and 99 (internal error); 3 and 99 beep first.
void ShowMessageBox(Console& console, int box);
std::string MessageBoxText(int box);

}  // namespace korvan
