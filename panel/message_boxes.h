// KORVAN's own boxes: the help screens, the entry-error box with the accepted
// ranges, the ranges alone, and the internal-error box.
#pragma once

#include <string>

#include "screen/console.h"

namespace korvan {

enum class MessageBoxKind {
  kHelp,               // F1 in the frequency field: the whole screen
  kReverseLookupHelp,  // F1 in the reverse lookup
  kEntryError,         // a badly formed or refused frequency, with the accepted ranges
  kRanges,             // "?" or Enter on an empty field: the accepted ranges alone
  kInternalError,      // an accepted frequency that cannot be encoded
};

// The two error boxes beep first. Returns after ESC with the screen as it was.
void ShowMessageBox(Console& console, MessageBoxKind box);
std::string MessageBoxText(MessageBoxKind box);

}  // namespace korvan
