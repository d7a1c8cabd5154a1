// The tunes of the music macro language as they play in the background, one
// queued behind the other: which notes are still to start, and when the next
// one does. The times are milliseconds of the caller's monotonic clock; the
// notes themselves go to whatever speaker the caller has.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "sound/music_macro.h"
#include "sound/tone_span.h"

namespace korvan {

class TuneQueue {
 public:
  // The notes of `macro`, to be handed to the speaker at `nowMs`: they start
  // once what still plays has ended, and the notes of an earlier tune that
  // have not started yet stay queued.
  std::vector<ToneSpan> Queue(std::string_view macro, std::int64_t nowMs);
  // The notes queued that have not started by `nowMs`.
  int NotesPending(std::int64_t nowMs) const;
  // Until the next note starts, or the last tune ends; none when all is quiet.
  std::optional<std::int64_t> MsUntilNextNote(std::int64_t nowMs) const;

 private:
  MusicState music_;
  // The start of every note still to come and, last, the end of the last tune.
  std::vector<std::int64_t> noteStartsMs_;
};

}  // namespace korvan
