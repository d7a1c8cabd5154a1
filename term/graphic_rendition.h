// The ECMA-48 "select graphic rendition" sequence (ESC [ ... m) that every
// terminal KORVAN runs on understands: from one style to the next, naming
// only what changes, in one sequence.
#pragma once

#include <optional>
#include <string>

#include "term/terminal_style.h"

namespace korvan {

// The bytes that turn the terminal's current style `from` (nullopt when it
// is not known) into `to`; "" when they are the same.
std::string SelectGraphicRendition(const std::optional<TerminalStyle>& from,
                                   const TerminalStyle& to);

// The terminal's own style: its colours, nothing bold, blinking or reversed.
TerminalStyle PlainStyle();

}  // namespace korvan
