// The one-row input field through which every typed text is read.
#pragma once

#include <string>
#include <string_view>

#include "screen/console.h"

namespace korvan {

// What the global keys of the frequency field do. The program side provides
// it, so that the editor knows nothing of the panel or the channels. Each
// call returns with the screen ready for the field to be redrawn.
class HotKeyTargets {
 public:
  virtual ~HotKeyTargets() = default;
  virtual void ShowHelp() = 0;          // F1
  virtual void ShowRanges() = 0;        // "?" and Enter on an empty field
  virtual void ToggleLogging() = 0;     // ALT+L
  virtual void ReverseLookup() = 0;     // ALT+R
  virtual void ViewProgramming() = 0;   // CTRL+P
  virtual void SaveFrequency() = 0;     // CTRL+S, only while LastFrequency() != 0
  virtual double LastFrequency() const = 0;
};

// What EditField answers when ALT+X leaves the field.
inline const std::string kLeftByAltX(1, '\x1b');

// Edits a field of `width` cells at row, col (0 = the cursor's row or column)
// that takes only the characters in `allowed`. Returns the text without its
// surrounding blanks after Enter, or the one-character text ESC after ALT+X.
// `hotKeys` null means hot keys off.
std::string EditField(Console& console, int row, int col, int width, std::string_view allowed,
                      std::string_view initial, HotKeyTargets* hotKeys);

}  // namespace korvan
