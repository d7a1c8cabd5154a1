// Text that came from a file or an argument, made fit to print to a
// terminal: a terminal obeys control characters and the bidirectional
// overrides reorder what follows them, so a list or a typed word could set
// the window's title, clear the screen or make a line read backwards.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

// `text` (UTF-8) with each character a terminal would obey written out
// instead: line feed, carriage return and tab as \n, \r and \t, the other
// C0 controls, DEL, the C1 controls and every byte that is not part of a
// well-formed UTF-8 sequence as \xHH (U+009B and the byte 9B both as \x9B),
// the bidirectional embeddings, overrides and isolates as \uHHHH (\u202E).
// Every other character is kept as it is.
std::string TerminalSafe(std::string_view text);

}  // namespace korvan
