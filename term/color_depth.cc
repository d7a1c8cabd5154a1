#include "term/color_depth.h"

namespace korvan {

bool TakesBrightColors(const std::string& terminalName) {
  // xterm, and the terminals that call themselves xterm or ship an entry
  // of their own with eight colours while they draw sixteen.
  for (const char* family : {"xterm", "mlterm", "rxvt", "vte", "gnome", "konsole"}) {
    if (terminalName.rfind(family, 0) == 0) return true;
  }
  return false;
}

ColorDepth ChooseColorDepth(const ColorSources& sources) {
  if (!sources.colorsWanted || !sources.hasColors) return ColorDepth::kNone;
  const bool direct = sources.directColor || sources.colorTerm == "truecolor" ||
                      sources.colorTerm == "24bit";
  if (direct && !sources.terminalPalette) return ColorDepth::kDirect;
  if (sources.colors >= 16 || TakesBrightColors(sources.terminalName)) {
    return ColorDepth::kSixteen;
  }
  // Bold is the only bright left: the Linux console, a VT100 and the like.
  return ColorDepth::kEight;
}

}  // namespace korvan
