// The PC music macro language: turns a tune text into timed notes.
#pragma once

#include <string_view>
#include <vector>

#include "sound/tone_span.h"

namespace korvan {

// What a macro leaves behind for the next one: octave, default length,
// tempo, articulation and foreground/background mode carry over.
struct MusicState {
  int octave = 4;
  int length = 4;             // default note length: 1/length of a whole note
  int tempo = 120;            // quarter notes per minute
  double articulation = 7.0 / 8.0;  // share of a note that sounds (MN 7/8, ML 1, MS 3/4)
  bool background = false;    // MB: play on while the program goes on
};

// Every note and rest of the macro, in order. Unknown or malformed commands
// are skipped.
std::vector<ToneSpan> ParseMusicMacro(std::string_view macro, MusicState& state);

}  // namespace korvan
