// A backend without a terminal, for tests: keys and clicks come from a
// script, the clock moves only when the program waits, and every sound is
// recorded.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/backend.h"
#include "testing/script_key.h"

namespace korvan {

// Thrown when the program waits for a key and the script has none left, so
// that a test ends instead of hanging; tests look at the screen afterwards.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited") {}
};

struct RecordedTone {
  int pitchHz;
  double durationMs;
  std::int64_t atMs;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();

  // Script: one key or click after the other.
  void AddKey(ScriptKey key) { events_.push_back(Key(key)); }
  void AddClick(int row, int col) { events_.push_back(Click{row, col}); }
  void AddInput(const InputEvent& input) { events_.push_back(input); }
  // Each character of `typed` as its own key.
  void Type(std::string_view typed);
  // Ends the run the way Ctrl+C or SIGTERM would, when the program waits
  // after the script has run out.
  void RequestTerminationAtEnd() { terminateAtEnd_ = true; }
  // The keys and clicks of the script not read yet.
  std::size_t KeysLeft() const { return events_.size(); }

  void SetLocalTime(WallTime t) { wallStart_ = t; }
  void Advance(std::int64_t ms) { nowMs_ += ms; }

  const std::vector<RecordedTone>& Tones() const { return tones_; }
  const std::vector<std::vector<ToneSpan>>& Tunes() const { return tunes_; }
  int Flushes() const { return flushes_; }
  // The field kind the backend had been shown at each wait for input.
  const std::vector<FieldKind>& FieldKindsAtReads() const { return kindsAtReads_; }
  // Everything narrated, in order; Said() the lines of its sentences alone.
  const std::vector<Narration>& Narrated() const { return narrated_; }
  std::vector<std::string> Said() const;
  // How often the program slept on the clock: each is a wake-up.
  int Sleeps() const { return sleeps_; }

  void Flush() override { ++flushes_; }
  void ShowFieldKind(FieldKind kind) override { fieldKind_ = kind; }
  void Narrate(const Narration& words) override { narrated_.push_back(words); }
  std::optional<InputEvent> ReadInput(int timeoutMs) override;
  bool TerminationRequested() override;
  void Tone(int pitchHz, double durationMs) override;
  void PlayTones(const std::vector<ToneSpan>& tones) override { tunes_.push_back(tones); }
  std::int64_t MonotonicMs() override { return nowMs_; }
  WallTime LocalTime() override;
  void Sleep(int ms) override;

 private:
  std::deque<InputEvent> events_;
  bool terminateAtEnd_ = false;
  bool terminating_ = false;
  std::int64_t nowMs_ = 0;
  WallTime wallStart_{2026, 12, 22, 10, 30, 0, 0};
  std::vector<RecordedTone> tones_;
  std::vector<std::vector<ToneSpan>> tunes_;
  int flushes_ = 0;
  std::vector<Narration> narrated_;
  int sleeps_ = 0;
  FieldKind fieldKind_ = FieldKind::kNone;
  std::vector<FieldKind> kindsAtReads_;
};

}  // namespace korvan
