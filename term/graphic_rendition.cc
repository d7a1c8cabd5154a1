#include "term/graphic_rendition.h"

namespace korvan {
namespace {

int ForegroundCode(int color) {
  if (color == TerminalStyle::kDefault) return 39;
  return color < 8 ? 30 + color : 90 + color - 8;
}

int BackgroundCode(int color) { return color == TerminalStyle::kDefault ? 49 : 40 + color; }

void Add(std::string& params, int code) {
  if (!params.empty()) params += ';';
  params += std::to_string(code);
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
  if (to.foreground != base.foreground) Add(params, ForegroundCode(to.foreground));
  if (to.background != base.background) Add(params, BackgroundCode(to.background));
  return "\x1b[" + params + "m";
}

}  // namespace korvan
