#include "sound/tune_queue.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

constexpr const char* kGuideTune = "MBMLT180O4L8E10FGAGFGFEDEFEDEC3.";
// The guide tune: E10 (133.3 ms), 14 eighths (166.7 ms each), C3. (666.7 ms).
constexpr double kFirstNoteMs = 400.0 / 3, kEighthMs = 500.0 / 3;
constexpr double kLastNoteStartMs = kFirstNoteMs + 14 * kEighthMs;  // 2466.7
constexpr double kTuneMs = kLastNoteStartMs + 2000.0 / 3;           // 3133.3

std::int64_t At(double ms) { return static_cast<std::int64_t>(ms); }

TEST(TuneQueueTest, CountsTheNotesDownAsTheyStart) {
  TuneQueue tunes;
  EXPECT_EQ(tunes.Queue(kGuideTune, 0).size(), 16u);
  // The first note sounds at once; each later one leaves the count when it starts.
  EXPECT_EQ(tunes.NotesPending(0), 15);
  for (int note = 1; note < 16; ++note) {
    const double startMs = kFirstNoteMs + (note - 1) * kEighthMs;
    EXPECT_EQ(tunes.NotesPending(At(startMs - 2)), 16 - note) << "before note " << note;
    EXPECT_EQ(tunes.NotesPending(At(startMs + 2)), 15 - note) << "after note " << note;
  }
  EXPECT_EQ(tunes.NotesPending(At(kTuneMs + 1000)), 0);
}

// A wait from note to note wakes once for each of the 15 notes after the
// first, and once more at the end of the tune.
TEST(TuneQueueTest, TellsTheWaitUntilTheNextNoteAndTheEnd) {
  TuneQueue tunes;
  EXPECT_EQ(tunes.MsUntilNextNote(0), std::nullopt) << "quiet";
  tunes.Queue(kGuideTune, 1000);
  std::int64_t now = 1000;
  int wakeUps = 0;
  while (tunes.NotesPending(now) > 0) {
    now += tunes.MsUntilNextNote(now).value();
    ++wakeUps;
  }
  EXPECT_EQ(wakeUps, 15);
  EXPECT_NEAR(static_cast<double>(now), 1000 + kLastNoteStartMs, 1);
  now += tunes.MsUntilNextNote(now).value();
  EXPECT_NEAR(static_cast<double>(now), 1000 + kTuneMs, 1);
  EXPECT_EQ(tunes.MsUntilNextNote(now), std::nullopt);
}

TEST(TuneQueueTest, QueuesATuneBehindTheOneStillPlaying) {
  TuneQueue tunes;
  tunes.Queue("MBCDE", 0);  // three quarters of 500 ms
  tunes.Queue("FG", 100);
  EXPECT_EQ(tunes.NotesPending(100), 4);
  EXPECT_EQ(tunes.NotesPending(1600), 1);  // F started at 1500
  EXPECT_EQ(tunes.NotesPending(2001), 0);
  // G still sounds until 2500: the next tune's first note starts then.
  tunes.Queue("A", 2100);
  EXPECT_EQ(tunes.MsUntilNextNote(2100), 400);
  EXPECT_EQ(tunes.NotesPending(2100), 1);
}

TEST(TuneQueueTest, MacroStateCarriesOverToTheNextTune) {
  TuneQueue tunes;
  tunes.Queue("T240L8C", 0);
  const std::vector<ToneSpan> notes = tunes.Queue("D", 0);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_DOUBLE_EQ(notes[0].soundMs + notes[0].silenceMs, 125.0);  // an eighth at 240
}

}  // namespace
}  // namespace korvan
