// One note of a tune, as the speaker plays it.
#pragma once

namespace korvan {

// A square wave of `frequencyHz` (0 for a rest) for `soundMs`, then silence
// for `silenceMs`.
struct ToneSpan {
  double frequencyHz = 0;
  double soundMs = 0;
  double silenceMs = 0;
};

}  // namespace korvan
