#include <gtest/gtest.h>

#include "screen/console.h"
#include "testing/headless_backend.h"

namespace korvan {
namespace {

constexpr const char* kGuideTune = "MBMLT180O4L8E10FGAGFGFEDEFEDEC3.";
// The guide tune: E10 (133.3 ms), 14 eighths (166.7 ms each), C3. (666.7 ms).
constexpr double kFirstNoteMs = 400.0 / 3, kEighthMs = 500.0 / 3;
constexpr double kLastNoteStartMs = kFirstNoteMs + 14 * kEighthMs;  // 2466.7
constexpr double kTuneMs = kLastNoteStartMs + 2000.0 / 3;           // 3133.3

class ConsoleMusic : public testing::Test {
 protected:
  // Moves the fake clock to `ms` after the start of the test.
  void At(double ms) { backend_.Advance(static_cast<std::int64_t>(ms) - backend_.MonotonicMs()); }

  HeadlessBackend backend_;
  Console console_{backend_};
};

TEST_F(ConsoleMusic, BackgroundTuneCountsItsNotesDownAsTheyStart) {
  console_.PlayMusic(kGuideTune);
  EXPECT_EQ(backend_.MonotonicMs(), 0) << "a background tune returns at once";
  ASSERT_EQ(backend_.Tunes().size(), 1u);
  EXPECT_EQ(backend_.Tunes()[0].size(), 16u);

  // The first note sounds at once; each later one leaves the count when it starts.
  EXPECT_EQ(console_.MusicNotesPending(), 15);
  for (int note = 1; note < 16; ++note) {
    const double startMs = kFirstNoteMs + (note - 1) * kEighthMs;
    At(startMs - 2);
    EXPECT_EQ(console_.MusicNotesPending(), 16 - note) << "before note " << note;
    At(startMs + 2);
    EXPECT_EQ(console_.MusicNotesPending(), 15 - note) << "after note " << note;
  }
  At(kTuneMs + 1000);
  EXPECT_EQ(console_.MusicNotesPending(), 0);
}

// Waiting on the tune sleeps from one note's start to the next: one wake-up
// for each of the 15 notes after the first, not one every few milliseconds.
TEST_F(ConsoleMusic, WaitingForTheQueueLastsUntilTheLastNoteStarts) {
  console_.PlayMusic(kGuideTune);
  while (console_.MusicNotesPending() > 0) console_.Idle();
  EXPECT_GE(backend_.MonotonicMs(), kLastNoteStartMs);
  EXPECT_LT(backend_.MonotonicMs(), kLastNoteStartMs + 10);
  EXPECT_EQ(backend_.Sleeps(), 15);
}

TEST_F(ConsoleMusic, ForegroundTuneReturnsWhenItHasPlayed) {
  console_.PlayMusic("MLT180O4L8E10FGAGFGFEDEFEDEC3.");
  EXPECT_GE(backend_.MonotonicMs(), kTuneMs - 0.5);  // note times are whole milliseconds
  EXPECT_LT(backend_.MonotonicMs(), kTuneMs + 10);
  EXPECT_EQ(backend_.Sleeps(), 16);  // each later note's start, and the tune's end
  EXPECT_EQ(console_.MusicNotesPending(), 0);
  EXPECT_EQ(backend_.Tunes().size(), 1u);
}

TEST_F(ConsoleMusic, TuneQueuesBehindTheOneStillPlaying) {
  console_.PlayMusic("MBCDE");  // three quarters of 500 ms
  At(100);
  console_.PlayMusic("FG");
  EXPECT_EQ(console_.MusicNotesPending(), 4);
  At(1600);  // F started at 1500
  EXPECT_EQ(console_.MusicNotesPending(), 1);
  At(2001);
  EXPECT_EQ(console_.MusicNotesPending(), 0);

  // A foreground tune also waits its turn, and returns when it has played.
  At(2100);
  console_.PlayMusic("MFA");
  EXPECT_GE(backend_.MonotonicMs(), 3000);
  EXPECT_LT(backend_.MonotonicMs(), 3010);
}

}  // namespace
}  // namespace korvan
