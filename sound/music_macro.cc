#include "sound/music_macro.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace korvan {
namespace {

constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 6;
constexpr int kNotesPerOctave = 12;
constexpr int kHighestNoteNumber = (kHighestOctave + 1) * kNotesPerOctave;  // 84
constexpr int kShortestLength = 64;
constexpr int kSlowestTempo = 32;
constexpr int kFastestTempo = 255;
// A run of digits too long for a number reads as this ceiling; anything
// that large is out of every command's range anyway.
constexpr unsigned kNumberCeiling = 100000;

// Every octave runs from C up to B, and octave 3 is the one that starts at
// middle C: the language counts its seven octaves 0 to 6 that way. Note 0 is
// the C of octave 0; A of octave 3 (note 45) is concert pitch.
constexpr int kConcertANote = 3 * kNotesPerOctave + 9;
constexpr double kConcertAHz = 440.0;

// 2^(k/12) for each semitone k of an octave. With these and exact powers of
// two the program needs nothing of the maths library, which would be one
// more shared library to load at every start.
constexpr double kSemitoneRatios[kNotesPerOctave] = {
    1.0,                1.0594630943592953, 1.122462048309373,  1.189207115002721,
    1.2599210498948732, 1.3348398541700344, 1.4142135623730951, 1.4983070768766815,
    1.5874010519681994, 1.681792830507429,  1.7817974362806785, 1.8877486253633868};

double NotePitchHz(int note) {
  const int fromConcertA = note - kConcertANote;
  // Whole octaves rounded down, so that the semitone left is 0 to 11.
  const int octaves =
      fromConcertA / kNotesPerOctave - (fromConcertA % kNotesPerOctave < 0 ? 1 : 0);
  const int semitone = fromConcertA - octaves * kNotesPerOctave;
  return std::ldexp(kConcertAHz * kSemitoneRatios[semitone], octaves);
}

// Semitones above C of the note letters A to G.
constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};

// The macro with blanks dropped and letters in capitals, read front to back.
class MacroReader {
 public:
  explicit MacroReader(std::string_view macro) {
    for (char c : macro) {
      if (c == ' ' || c == '\t') continue;
      text_ += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Next() { return text_[pos_++]; }

  bool Accept(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // The digits from here on; an unsigned reading takes no sign.
  std::optional<int> Number() {
    const char* const start = text_.data() + pos_;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(start, text_.data() + text_.size(), value);
    if (end == start) return std::nullopt;
    pos_ += static_cast<std::size_t>(end - start);
    const unsigned number = error == std::errc() ? std::min(value, kNumberCeiling) : kNumberCeiling;
    return static_cast<int>(number);
  }

  int Dots() {
    int dots = 0;
    while (Accept('.')) ++dots;
    return dots;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

bool InRange(const std::optional<int>& n, int low, int high) {
  return n && *n >= low && *n <= high;
}

// A note of 1/length of a whole note; each dot adds half of what the one
// before it added (1.5, 1.75, ...).
double NoteMs(const MusicState& state, int length, int dots) {
  const double quarterMs = 60000.0 / state.tempo;
  return quarterMs * 4.0 / length * (2.0 - std::ldexp(1.0, -dots));
}

ToneSpan Sounding(const MusicState& state, double pitchHz, double ms) {
  const double soundMs = ms * state.articulation;
  return {pitchHz, soundMs, ms - soundMs};
}

ToneSpan Silent(double ms) { return {0.0, 0.0, ms}; }

// A-G with an optional sharp or flat, length and dots.
std::optional<ToneSpan> ReadNote(MacroReader& reader, char letter, const MusicState& state) {
  int note = state.octave * kNotesPerOctave + kLetterSemitones[letter - 'A'];
  if (reader.Accept('#') || reader.Accept('+')) {
    ++note;
  } else if (reader.Accept('-')) {
    --note;
  }
  const std::optional<int> length = reader.Number();
  const int dots = reader.Dots();
  if (length && !InRange(length, 1, kShortestLength)) return std::nullopt;
  if (note < 0 || note >= kHighestNoteNumber) return std::nullopt;
  return Sounding(state, NotePitchHz(note), NoteMs(state, length.value_or(state.length), dots));
}

// N n: note n of the whole range counted from 1, or a rest for 0; it lasts
// the current default length.
std::optional<ToneSpan> ReadNumberedNote(MacroReader& reader, const MusicState& state) {
  const std::optional<int> number = reader.Number();
  const int dots = reader.Dots();
  if (!InRange(number, 0, kHighestNoteNumber)) return std::nullopt;
  const double ms = NoteMs(state, state.length, dots);
  if (*number == 0) return Silent(ms);
  return Sounding(state, NotePitchHz(*number - 1), ms);
}

std::optional<ToneSpan> ReadPause(MacroReader& reader, const MusicState& state) {
  const std::optional<int> length = reader.Number();
  const int dots = reader.Dots();
  if (!InRange(length, 1, kShortestLength)) return std::nullopt;
  return Silent(NoteMs(state, *length, dots));
}

void ReadMode(MacroReader& reader, MusicState& state) {
  if (reader.AtEnd()) return;
  switch (reader.Next()) {
    case 'N': state.articulation = 7.0 / 8.0; break;
    case 'L': state.articulation = 1.0; break;
    case 'S': state.articulation = 3.0 / 4.0; break;
    case 'F': state.background = false; break;
    case 'B': state.background = true; break;
    default: break;
  }
}

void SetIfInRange(int& setting, const std::optional<int>& n, int low, int high) {
  if (InRange(n, low, high)) setting = *n;
}

}  // namespace

std::vector<ToneSpan> ParseMusicMacro(std::string_view macro, MusicState& state) {
  std::vector<ToneSpan> tones;
  MacroReader reader(macro);
  while (!reader.AtEnd()) {
    const char command = reader.Next();
    std::optional<ToneSpan> tone;
    switch (command) {
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
        tone = ReadNote(reader, command, state);
        break;
      case 'N': tone = ReadNumberedNote(reader, state); break;
      case 'P': tone = ReadPause(reader, state); break;
      case 'O': SetIfInRange(state.octave, reader.Number(), kLowestOctave, kHighestOctave); break;
      case 'L': SetIfInRange(state.length, reader.Number(), 1, kShortestLength); break;
      case 'T': SetIfInRange(state.tempo, reader.Number(), kSlowestTempo, kFastestTempo); break;
      case '<': state.octave = std::max(state.octave - 1, kLowestOctave); break;
      case '>': state.octave = std::min(state.octave + 1, kHighestOctave); break;
      case 'M': ReadMode(reader, state); break;
      default: break;  // anything else is not part of the language
    }
    if (tone) tones.push_back(*tone);
  }
  return tones;
}

}  // namespace korvan
