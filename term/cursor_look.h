// The terminal's own cursor as KORVAN shows it: hidden or shown, shaped as
// the PC's scan lines and coloured as the text under it, so that it shows on
// the black entry field whatever the terminal's own cursor colour; and put
// back as the user had it on every way out.
#pragma once

#include <string>

namespace korvan {

class CursorLook {
 public:
  // Reads the terminfo strings for the cursor; its colour is set only on a
  // terminal that draws colours.
  void ReadCapabilities(bool colors);
  // Whether the cursor colour can be set, and so is worth asking for.
  bool SetsColor() const { return !setColor_.empty(); }

  void AppendHidden(std::string& out);
  // The cursor shown in `style` (a DECSCUSR number) and the PC colour
  // `color` 0-15, each sent only when it changed.
  void AppendShown(std::string& out, int style, int color);

  // The user's cursor colour as the terminal answered it; anything but a
  // colour is not sent back to it.
  void NoteUserColor(const std::string& answer);
  // Once the first answers are in: how the user's cursor colour is put back
  // (the colour the terminal answered, else its terminfo reset), or that it
  // is left alone. True when this settled it.
  bool SettleColor();

  // Where the terminal was asked for its cursor colour, did not answer and
  // has no reset for it (rxvt-unicode), the colour is never set, and its own
  // may be the field's black: KORVAN then draws the cursor in the cell
  // itself and hides the terminal's.
  bool DrawsCursor() const { return colorSettled_ && restoreColor_.empty() && !setColor_.empty(); }

  // What a crash sends to put back the shape and colour.
  std::string RestoreBytes() const { return resetStyle_ + restoreColor_; }
  // The cursor shown as the user had it, and all this forgotten: the next
  // take asks anew.
  void AppendGiveBack(std::string& out);

 private:
  std::string hide_;         // terminfo "civis"
  std::string show_;         // "cnorm"
  std::string setStyle_;     // "Ss", with the style as parameter
  std::string resetStyle_;   // "Se": the user's own cursor
  std::string setColor_;     // "Cs", with the colour as parameter
  std::string resetColor_;   // "Cr": the user's own cursor colour
  // From the answers to each take of the terminal:
  bool colorSettled_ = false;
  std::string userColor_;     // as the terminal answered; "" when it did not
  std::string restoreColor_;  // "": the cursor colour is left alone
  int emittedStyle_ = -1;     // -1: to be asked for anew
  int emittedColor_ = -1;     // likewise
  bool styleChanged_ = false;  // the user's own style must be put back
  bool colorChanged_ = false;  // and the user's own cursor colour
  int shownVisible_ = -1;      // -1: unknown
};

}  // namespace korvan
