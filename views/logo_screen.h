// The maker's logo, the first thing the user sees: it stands while the
// program's start loads the settings file, and two seconds after.
#pragma once

#include "screen/console.h"

namespace korvan {

// Clears the screen and draws the logo in its middle.
void ShowLogoScreen(Console& console);
// The logo two seconds more, then the screen cleared for the panel.
void CloseLogoScreen(Console& console);

}  // namespace korvan
