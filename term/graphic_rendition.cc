#include "term/graphic_rendition.h"

namespace korvan {
namespace {

void Add(std::string& params, int code) {
  if (!params.empty()) params += ';';
  params += std::to_string(code);
}

// 38 or 48, 2, and the colour's red, green and blue, in a sequence of its
// own: the form with semicolons, which more terminals read than the one with
// colons, and five numbers at a time, since some terminals (mlterm) drop a
// sequence of more than about ten.
std::string Direct(int code, int pcColor) {
  const Rgb rgb = PcRgb(pcColor);
  std::string params;
  for (int part : {code, 2, rgb.red, rgb.green, rgb.blue}) Add(params, part);
  return "\x1b[" + params + "m";
}

// 38 or 48, 5 and the palette's colour nearest to the PC's.
void AddIndexed(std::string& params, int code, int pcColor) {
  for (int part : {code, 5, Nearest256(pcColor)}) Add(params, part);
}

// The palette's codes go into `params`, a 24-bit colour into `direct`.
void AddForeground(std::string& params, std::string& direct, const TerminalStyle& to) {
  if (to.foreground == TerminalStyle::kDefault) return Add(params, 39);
  if (to.direct) return void(direct += Direct(38, to.foreground));
  if (to.indexed) return AddIndexed(params, 38, to.foreground);
  Add(params, to.foreground < 8 ? 30 + to.foreground : 90 + to.foreground - 8);
}

void AddBackground(std::string& params, std::string& direct, const TerminalStyle& to) {
  if (to.background == TerminalStyle::kDefault) return Add(params, 49);
  if (to.direct) return void(direct += Direct(48, to.background));
  if (to.indexed) return AddIndexed(params, 48, to.background);
  Add(params, 40 + to.background);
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
  std::string direct;
  const bool colorsChange = to.direct != base.direct || to.indexed != base.indexed;
  if (colorsChange || to.foreground != base.foreground) AddForeground(params, direct, to);
  if (colorsChange || to.background != base.background) AddBackground(params, direct, to);
  return (params.empty() ? "" : "\x1b[" + params + "m") + direct;
}

}  // namespace korvan
