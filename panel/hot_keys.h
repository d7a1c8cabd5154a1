// The frequency field's hook: the program's global keys, which are read
// nowhere else, and what they open.
#pragma once

#include <optional>

#include "panel/program.h"
#include "screen/input_event.h"
#include "screen/keys.h"
#include "ui/line_editor.h"

namespace korvan {

// The Alt keys KORVAN acts on: ALT+L and ALT+R in the frequency field, ALT+X
// there and in the modes it opens.
inline constexpr Key kProgramAltKeys[] = {keys::kAltL, keys::kAltR, keys::kAltX};

class PanelHotKeys {
 public:
  explicit PanelHotKeys(Program& program) : program_(program) {}

  // F1 the help, "?" and Enter on the blank field the accepted ranges, ALT+L
  // logging, ALT+R the reverse lookup, CTRL+P the viewer, CTRL+S the save
  // dialog once there is a frequency to save; ALT+X leaves the field. A click
  // on a switch opens the reverse lookup with that switch flipped.
  HookAnswer operator()(const InputEvent& input);

 private:
  // A session header each time logging goes on; nothing when it goes off.
  void ToggleLogging();
  // ALT+X in the reverse lookup and the viewer leaves the field, and so the
  // program; otherwise the field goes on.
  HookAnswer ReverseLookup(std::optional<int> clickedSwitch);
  HookAnswer ViewProgramming();
  void SaveFrequency();

  Program& program_;
};

}  // namespace korvan
