// The narrow seam between KORVAN's own 25 x 80 screen and whatever presents
// it: a display, an input, a speaker and a time source. A backend is made of the
// four parts; the console back-ends share the speaker on the sound device
// (DeviceSpeaker) and the machine's clock (MachineClock) and bring their own
// display and input.
#pragma once

#include <vector>

#include "screen/display.h"
#include "screen/input_source.h"
#include "screen/speaker.h"
#include "screen/time_source.h"

namespace korvan {

// What the program wants of the input and the colours, for the backend that
// takes over the screen.
struct InputOptions {
  bool mouse = true;  // clicks reported, where the platform has a mouse
  // The Alt keys the program acts on. A terminal that sets the eighth bit
  // for Alt sends them as accented letters in UTF-8.
  std::vector<Key> altKeys;
  // The terminal's own palette for the sixteen colours, even where it could
  // draw the PC's.
  bool terminalPalette = false;
};

class Backend : public Display, public InputSource, public Speaker, public TimeSource {};

}  // namespace korvan
