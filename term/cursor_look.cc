#include "term/cursor_look.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "term/terminal_style.h"
#include "term/terminfo.h"

namespace korvan {
namespace {

// rxvt-unicode, st and kitty may take xterm's cursor colour sequences, but
// their terminfo entries do not say so: they are asked, and used only where
// the terminal answers.
constexpr const char* kXtermSetCursorColor = "\x1b]12;%p1%s\x07";
// DECSCUSR 0: the terminal's own default shape, which terminfo's "Se" (a
// steady block, 2, in xterm's entries) is not where the user's cursor blinks
// or is a bar (GNOME Terminal under TERM=xterm-256color).
constexpr const char* kDefaultCursorStyle = "\x1b[0 q";

bool TerminalNameStartsWith(const char* prefix) {
  const char* name = std::getenv("TERM");
  return name != nullptr && std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// xterm and st take DECSCUSR 0 for a blinking block, whatever their own
// default: their entries' "Se", the steady block they start with, puts
// their cursor back. xterm names itself to its programs; a VTE inside one
// names itself too and comes first.
bool ZeroIsABlinkingBlock() {
  const char* xterm = std::getenv("XTERM_VERSION");
  const bool inXterm = xterm != nullptr && *xterm != '\0' && TerminalNameStartsWith("xterm");
  return std::getenv("VTE_VERSION") == nullptr && (inXterm || TerminalNameStartsWith("st"));
}

// A colour as a terminal writes it ("rgb:ffff/ffff/ffff", "#fff").
bool IsColorSpec(const std::string& text) {
  if (text.empty() || text.size() > 40) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c == ':' || c == '/' || c == '#' || c == '.';
  });
}

}  // namespace

void CursorLook::ReadCapabilities(bool colors) {
  hide_ = Capability("civis");
  show_ = Capability("cnorm");
  setStyle_ = Capability("Ss");
  resetStyle_ = Capability("Se");
  if (resetStyle_.empty()) setStyle_.clear();  // never leave a shape behind
  if (setStyle_.find(" q") != std::string::npos && !ZeroIsABlinkingBlock()) {
    resetStyle_ = kDefaultCursorStyle;
  }
  if (colors) {
    setColor_ = Capability("Cs");
    resetColor_ = Capability("Cr");
    const bool takesXtermColor = TerminalNameStartsWith("rxvt") ||
                                 TerminalNameStartsWith("st-") ||
                                 TerminalNameStartsWith("xterm-kitty");
    if (setColor_.empty() && takesXtermColor) setColor_ = kXtermSetCursorColor;
  }
}

void CursorLook::AppendHidden(std::string& out) {
  if (shownVisible_ == 0) return;
  out += hide_;
  shownVisible_ = 0;
}

void CursorLook::AppendShown(std::string& out, int style, int color) {
  if (shownVisible_ != 1) {
    out += show_;
    shownVisible_ = 1;
    emittedStyle_ = -1;  // showing the cursor may reset its blinking
  }
  if (!setStyle_.empty() && style != emittedStyle_) {
    out += WithParameter(setStyle_, style);
    emittedStyle_ = style;
    styleChanged_ = true;
  }
  if (!restoreColor_.empty() && color != emittedColor_) {
    out += WithParameter(setColor_, PcColorSpec(color));
    emittedColor_ = color;
    colorChanged_ = true;
  }
}

void CursorLook::NoteUserColor(const std::string& answer) {
  if (IsColorSpec(answer)) userColor_ = answer;
}

bool CursorLook::SettleColor() {
  if (colorSettled_ || setColor_.empty()) return false;
  colorSettled_ = true;
  restoreColor_ = resetColor_;
  if (!userColor_.empty()) {
    const std::string bytes = WithParameter(setColor_, userColor_);
    if (!bytes.empty()) restoreColor_ = bytes;
  }
  return true;
}

void CursorLook::AppendGiveBack(std::string& out) {
  out += show_;
  if (styleChanged_) out += resetStyle_;
  if (colorChanged_) out += restoreColor_;
  styleChanged_ = colorChanged_ = false;
  emittedStyle_ = emittedColor_ = -1;
  shownVisible_ = -1;
  colorSettled_ = false;
  userColor_.clear();
  restoreColor_.clear();
}

}  // namespace korvan
