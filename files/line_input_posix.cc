#include <unistd.h>

#include "files/line_input.h"

namespace korvan {

bool StandardInput::IsTerminal() const { return isatty(STDIN_FILENO) == 1; }

}  // namespace korvan
