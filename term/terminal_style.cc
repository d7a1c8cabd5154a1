#include "term/terminal_style.h"

namespace korvan {
namespace {

constexpr int kBlinkingBlock = 1;
constexpr int kBlinkingUnderline = 3;

}  // namespace

int TerminalColor(int pcColor) {
  constexpr int kTerminalOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kTerminalOrder[pcColor & 7];
}

TerminalStyle StyleForAttribute(std::uint8_t attr, bool sixteenColors) {
  const bool bright = (attr & 0x08) != 0;
  TerminalStyle style;
  style.foreground = TerminalColor(attr & 7) + (bright && sixteenColors ? 8 : 0);
  style.background = TerminalColor((attr >> 4) & 7);
  style.bold = bright && !sixteenColors;
  style.blink = (attr & 0x80) != 0;
  return style;
}

int CursorStyleFor(int startLine, int stopLine) {
  // A PC cursor whose lines begin in the upper half covers the cell.
  return startLine <= 3 && stopLine >= startLine ? kBlinkingBlock : kBlinkingUnderline;
}

}  // namespace korvan
