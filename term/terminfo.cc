#include "term/terminfo.h"

// Last: curses defines macros with common names.
#include <curses.h>
#include <term.h>

namespace korvan {

std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

int Number(const char* name) { return tigetnum(name); }

bool HasColors() { return has_colors(); }

std::string WithParameter(const std::string& capability, int value) {
  const char* bytes = tiparm(capability.c_str(), value);
  return bytes == nullptr ? "" : bytes;
}

std::string WithParameter(const std::string& capability, const std::string& value) {
  const char* bytes = tiparm(capability.c_str(), value.c_str());
  return bytes == nullptr ? "" : bytes;
}

TerminalTraits TraitsFromTerminfo(bool utf8, ColorDepth depth) {
  TerminalTraits traits;
  traits.utf8 = utf8;
  traits.depth = depth;
  traits.enterLineDrawing = Capability("smacs");
  traits.exitLineDrawing = Capability("rmacs");
  // "acsc" pairs each VT100 line-drawing key with the character that shows
  // it in the terminal's set; a key it leaves out is drawn as its ASCII
  // stand-in.
  const std::string pairs = Capability("acsc");
  if (!utf8 && !traits.enterLineDrawing.empty() && !traits.exitLineDrawing.empty()) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      const auto key = static_cast<unsigned char>(pairs[i]);
      if (key < traits.lineDrawing.size()) traits.lineDrawing[key] = pairs[i + 1];
    }
  }
  traits.lastCellScrolls = Flag("am") && !Flag("xenl");
  return traits;
}

}  // namespace korvan
