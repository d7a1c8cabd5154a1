// The check of a typed frequency, as the frequency field's text and as a
// one-shot or plain-mode line alike: the hidden guide entry, a refused text,
// or the switches that enter it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/switch_setting.h"
#include "files/file_system.h"
#include "panel/program_state.h"

namespace korvan {

// What the frequency field takes, and so what any way in takes for a
// frequency.
inline constexpr std::string_view kFrequencyCharacters = ".0123456789";

// The typed frequency in the form that is encoded, shown and logged.
struct NormalisedEntry {
  std::string wholeDigits;     // 2 or 3 characters as typed, leading zeros kept
  std::string fractionDigits;  // exactly 4
  std::string text;            // wholeDigits + "." + fractionDigits
  double value = 0;
};

// Nothing when the text is malformed: two points, fewer than two or more
// than three whole-number digits.
std::optional<NormalisedEntry> NormaliseEntry(std::string_view typed);

enum class EntryVerdict {
  kGuide,          // the hidden entry 101.101: the frequency guide instead
  kEntryError,     // malformed or outside the accepted ranges
  kInternalError,  // accepted but not encoded
  kAnswer,
};

struct CheckedEntry {
  EntryVerdict verdict = EntryVerdict::kEntryError;
  NormalisedEntry entry;  // kInternalError and kAnswer
  SwitchSetting setting;  // kAnswer
  double actual = 0;      // kAnswer: the frequency the switches really give
};

CheckedEntry CheckEntry(std::string_view typed);

// What a checked entry leaves in the run: an answer becomes the current
// sequence and LastFrequency and is logged while logging is on; an entry
// that could not be encoded leaves no current sequence; the others nothing.
void RecordEntry(ProgramState& state, FileSystem& files, const CheckedEntry& checked);

}  // namespace korvan
