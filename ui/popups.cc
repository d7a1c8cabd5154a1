/*
 * Draws a centred box, hands its words to the narration and holds control until ESC is read or the
 * console is asked to end.
 */
#include "ui/popups.h"

#include <cstdint>

#include "screen/keys.h"
#include "screen/saved_rectangle.h"
#include "ui/markup.h"
#include "ui/plain_text.h"

namespace korvan {

void ShowPopup(Console& console, std::string_view markupText) {
  if (markupText.size() < 2) return;
  const int width = static_cast<std::uint8_t>(markupText[0]);
  const int height = static_cast<std::uint8_t>(markupText[1]);
  const int top = CenteredStart(Console::kRows, height);
  const int left = CenteredStart(Console::kColumns, width);

  console.HideCursor();
  // Must be taken before PrintMarkup, while the cells it has to give back are still unpainted by
  // the box.
  const SavedRectangle covered(console, top, left, height, width);
  PrintMarkup(console, top, left, markupText);
  console.Narrate(Sentences{PlainLines(markupText)});
  console.HideCursor();

  // Modal: every key but ESC is read and dropped.
  while (!console.EndRequested() && console.PollKey() != keys::kEsc) {
  }
}

}  // namespace korvan
