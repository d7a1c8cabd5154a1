// The top rows of the last screen as plain text, printed on the terminal the
// program leaves behind so that they stay readable after it ends.
#pragma once

#include <array>
#include <string>

#include "screen/console.h"

namespace korvan {

using ScreenCells = std::array<Cell, Console::kRows * Console::kColumns>;

// Rows 1 to `rows`, one line each ending in "\n", trailing blanks trimmed;
// UTF-8 with `utf8`, else the ASCII stand-ins.
std::string KeptScreenText(const ScreenCells& cells, int rows, bool utf8);

}  // namespace korvan
