#include "term/graphic_rendition.h"

namespace korvan {
namespace {

void Add(std::string& params, int code) {
  if (!params.empty()) params += ';';
  params += std::to_string(code);
}

// 38 or 48, 2, and the colour's red, green and blue: the form with
// semicolons, which more terminals read than the one with colons.
void AddDirect(std::string& params, int code, int pcColor) {
  const Rgb rgb = PcRgb(pcColor);
  for (int part : {code, 2, rgb.red, rgb.green, rgb.blue}) Add(params, part);
}

void AddForeground(std::string& params, int color, bool direct) {
  if (color == TerminalStyle::kDefault) return Add(params, 39);
  if (direct) return AddDirect(params, 38, color);
  Add(params, color < 8 ? 30 + color : 90 + color - 8);
}

void AddBackground(std::string& params, int color, bool direct) {
  if (color == TerminalStyle::kDefault) return Add(params, 49);
  if (direct) return AddDirect(params, 48, color);
  Add(params, 40 + color);
}

}  // namespace

TerminalStyle PlainStyle() {
  TerminalStyle style;
  style.foreground = TerminalStyle::kDefault;
  style.background = TerminalStyle::kDefault;
  return style;
}

std::string SelectGraphicRendition(const std::optional<TerminalStyle>& from,
                                   const TerminalStyle& to) {
  if (from == to) return "";
  // An attribute is switched off by starting from the plain style: code 0 is
  // understood everywhere, the codes that end one attribute are not.
  const bool reset = !from || (from->bold && !to.bold) || (from->blink && !to.blink) ||
                     (from->reverse && !to.reverse);
  const TerminalStyle base = reset ? PlainStyle() : *from;
  std::string params;
  if (reset) Add(params, 0);
  if (to.bold && !base.bold) Add(params, 1);
  if (to.blink && !base.blink) Add(params, 5);
  if (to.reverse && !base.reverse) Add(params, 7);
  const bool colorsChange = to.direct != base.direct;
  if (colorsChange || to.foreground != base.foreground) {
    AddForeground(params, to.foreground, to.direct);
  }
  if (colorsChange || to.background != base.background) {
    AddBackground(params, to.background, to.direct);
  }
  return "\x1b[" + params + "m";
}

}  // namespace korvan
