#include "sound/tune_queue.h"

#include <algorithm>

namespace korvan {

std::vector<ToneSpan> TuneQueue::Queue(std::string_view macro, std::int64_t nowMs) {
  std::vector<ToneSpan> notes = ParseMusicMacro(macro, music_);
  if (notes.empty()) return notes;
  std::int64_t start = nowMs;
  if (!noteStartsMs_.empty()) {
    start = std::max(start, noteStartsMs_.back());
    noteStartsMs_.pop_back();  // the end mark of the old tune
    std::erase_if(noteStartsMs_, [nowMs](std::int64_t t) { return t <= nowMs; });
  }
  double at = static_cast<double>(start);
  for (const ToneSpan& note : notes) {
    noteStartsMs_.push_back(static_cast<std::int64_t>(at + 0.5));
    at += note.soundMs + note.silenceMs;
  }
  noteStartsMs_.push_back(static_cast<std::int64_t>(at + 0.5));  // end of the tune
  return notes;
}

int TuneQueue::NotesPending(std::int64_t nowMs) const {
  if (noteStartsMs_.size() < 2) return 0;
  // The last entry marks the end of the tune, not a note.
  return static_cast<int>(std::count_if(noteStartsMs_.begin(), noteStartsMs_.end() - 1,
                                        [nowMs](std::int64_t t) { return t > nowMs; }));
}

std::optional<std::int64_t> TuneQueue::MsUntilNextNote(std::int64_t nowMs) const {
  // The starts are in order, and the last entry marks the end of the tune.
  const auto next = std::upper_bound(noteStartsMs_.begin(), noteStartsMs_.end(), nowMs);
  if (next == noteStartsMs_.end()) return std::nullopt;
  return *next - nowMs;
}

}  // namespace korvan
