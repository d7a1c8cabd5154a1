/*
 * Judges a typed frequency and works out the switches for it. CheckEntry normalises the text,
 * tests the range, encodes it and decodes the result again, all without touching the run's state;
 * RecordEntry then applies a checked entry to that state and to the log.
 */
#include "panel/entry_check.h"

#include "channels/session_log.h"
#include "engine/codec.h"

namespace korvan {
namespace {

// The hidden entry that writes the frequency guide instead of being encoded.
constexpr std::string_view kGuideEntry = "101.101";
constexpr std::size_t kFractionDigits = 4;

}  // namespace

std::optional<NormalisedEntry> NormaliseEntry(std::string_view typed) {
  std::string text(typed);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += ".0";
  } else if (text.find('.', point + 1) != std::string::npos) {
    return std::nullopt;
  }
  const std::size_t wholeLength = text.find('.');
  if (wholeLength < 2 || wholeLength > 3) return std::nullopt;
  NormalisedEntry entry;
  entry.wholeDigits = text.substr(0, wholeLength);
  entry.fractionDigits = text.substr(wholeLength + 1, kFractionDigits);
  // The count cannot go below zero, as substr took at most 4 digits. Further digits are cut, not
  // rounded: 146.52 and 146.52009 both give 146.5200.
  entry.fractionDigits.append(kFractionDigits - entry.fractionDigits.size(), '0');
  entry.text = entry.wholeDigits + "." + entry.fractionDigits;
  entry.value = NumericValue(entry.text);
  return entry;
}

CheckedEntry CheckEntry(std::string_view typed) {
  CheckedEntry checked;
  if (typed == kGuideEntry) {
    checked.verdict = EntryVerdict::kGuide;
    return checked;
  }
  const std::optional<NormalisedEntry> entry = NormaliseEntry(typed);
  // The verdict is still its default, kEntryError, and the entry stays empty.
  if (!entry || !IsFrequencyAccepted(entry->value)) return checked;
  checked.entry = *entry;
  const Encoding encoding = EncodeFrequency(entry->text);
  if (!encoding.IsEncoded()) {
    checked.verdict = EntryVerdict::kInternalError;
    return checked;
  }
  checked.verdict = EntryVerdict::kAnswer;
  checked.setting = encoding.setting;
  checked.actual = DecodeSequence(encoding.setting).Mhz();
  return checked;
}

void RecordEntry(ProgramState& state, FileSystem& files, const CheckedEntry& checked) {
  // Cleared so that an earlier entry's sequence is not taken for this one's.
  if (checked.verdict == EntryVerdict::kInternalError) state.currentSequence.reset();
  if (checked.verdict != EntryVerdict::kAnswer) return;
  state.currentSequence = checked.setting;
  AppendFrequencyLine(files, state.loggingOn, checked.entry.text, checked.setting);
  state.lastFrequency = checked.actual;
}

}  // namespace korvan
