#include "term/color_depth.h"

#include <cstdlib>

namespace korvan {
namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// xterm draws 24-bit colour from patch 331 on; it names itself in the
// environment of its programs.
constexpr int kXtermDirectColorPatch = 331;
// VTE from 0.36 (VTE_VERSION 3600).
constexpr int kVteDirectColorVersion = 3600;

int XtermPatch(const std::string& version) {
  if (!StartsWith(version, "XTerm(")) return 0;
  return std::atoi(version.c_str() + 6);
}

// The terminals that draw 24-bit colour without a terminfo entry or a
// COLORTERM that says so. A multiplexer in between (tmux, GNU screen) keeps
// the outer terminal's variables but draws its own way, so those count only
// where the terminal type is the emulator's own.
bool KnownToDrawDirectColor(const ColorSources& s) {
  const std::string& term = s.terminalName;
  if (StartsWith(term, "screen") || StartsWith(term, "tmux")) return false;
  if (StartsWith(term, "st-") || term == "st" || term == "xterm-kitty" ||
      StartsWith(term, "foot") || StartsWith(term, "alacritty")) {
    return true;
  }
  if (!StartsWith(term, "xterm")) return false;
  return XtermPatch(s.xtermVersion) >= kXtermDirectColorPatch ||
         std::atoi(s.vteVersion.c_str()) >= kVteDirectColorVersion || !s.konsoleVersion.empty();
}

// The 256-colour palette by its terminfo entry, or by name where the entry
// names fewer: mlterm's own.
bool Has256Colors(const ColorSources& s) {
  return s.colors >= 256 || StartsWith(s.terminalName, "mlterm");
}

}  // namespace

bool TakesBrightColors(const std::string& terminalName) {
  // xterm, and the terminals that call themselves xterm or ship an entry
  // of their own with eight colours while they draw sixteen.
  for (const char* family : {"xterm", "mlterm", "rxvt", "vte", "gnome", "konsole"}) {
    if (StartsWith(terminalName, family)) return true;
  }
  return false;
}

ColorDepth ChooseColorDepth(const ColorSources& sources) {
  if (!sources.colorsWanted || !sources.hasColors) return ColorDepth::kNone;
  const bool direct = sources.directColor || sources.colorTerm == "truecolor" ||
                      sources.colorTerm == "24bit" || KnownToDrawDirectColor(sources);
  if (!sources.terminalPalette) {
    if (direct) return ColorDepth::kDirect;
    if (Has256Colors(sources)) return ColorDepth::kPalette256;
  }
  if (sources.colors >= 16 || TakesBrightColors(sources.terminalName)) {
    return ColorDepth::kSixteen;
  }
  // Bold is the only bright left: the Linux console, a VT100 and the like.
  return ColorDepth::kEight;
}

}  // namespace korvan
