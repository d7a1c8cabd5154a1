// The part of a backend that sounds: a beep, and the notes of a tune played
// from now on in the background.
#pragma once

#include <vector>

#include "sound/tone_span.h"

namespace korvan {

class Speaker {
 public:
  virtual ~Speaker() = default;

  virtual void Tone(int /*pitchHz*/, double /*durationMs*/) {}
  virtual void PlayTones(const std::vector<ToneSpan>& /*tones*/) {}
};

}  // namespace korvan
