// KORVAN's own boxes: the help screens, the entry-error box with the accepted
// ranges, the ranges alone, and the internal-error box.
#pragma once

#include <string>
#include <vector>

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
// A box's words as plain lines, for whoever cannot see the box; how it
// closes is the screen's business and is left out.
std::vector<std::string> MessageBoxLines(MessageBoxKind box);
// The reverse lookup's words on why switches 14 and 15 both DOWN give no
// frequency.
std::vector<std::string> BandNoteLines();

}  // namespace korvan
