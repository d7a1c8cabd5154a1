// How a mode opened from the frequency field ended. A mode does not leave the
// program itself: it says that the user asked to, and its caller answers.
#pragma once

namespace korvan {

enum class ModeExit {
  kClosed,       // its own way out (ESC), with the screen given back
  kExitProgram,  // ALT+X inside it, or the program asked to end
};

}  // namespace korvan
