// The top rows of the last screen as text, printed on the terminal the
// program leaves behind so that they stay readable after it ends, in the
// colours they had on the screen.
#pragma once

#include <array>
#include <string>

#include "screen/console.h"
#include "term/terminal_style.h"

namespace korvan {

using ScreenCells = std::array<Cell, Console::kRows * Console::kColumns>;

// Rows 1 to `rows`, one line each ending in "\n", trailing blanks trimmed;
// UTF-8 with `utf8`, else the ASCII stand-ins. Each line names its colours
// as it goes and ends in the terminal's own, so that the shell's prompt
// below keeps them.
std::string KeptScreenText(const ScreenCells& cells, int rows, bool utf8, ColorDepth depth);

}  // namespace korvan
