#include "testing/headless_backend.h"

namespace korvan {

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::Type(std::string_view typed) {
  for (char c : typed) events_.push_back(Key::Char(static_cast<std::uint8_t>(c)));
}

std::optional<InputEvent> HeadlessBackend::ReadInput(int timeoutMs) {
  kindsAtReads_.push_back(fieldKind_);
  if (events_.empty()) {
    // The request comes while the program waits for the key after the last
    // one, so that the last key is still answered.
    terminating_ = terminateAtEnd_;
    if (terminating_) return std::nullopt;
    throw ScriptExhausted();
  }
  nowMs_ += 1;
  const InputEvent event = events_.front();
  events_.pop_front();
  (void)timeoutMs;
  return event;
}

bool HeadlessBackend::TerminationRequested() { return terminating_; }

std::vector<std::string> HeadlessBackend::Said() const {
  std::vector<std::string> lines;
  for (const Narration& words : narrated_) {
    if (const Sentences* sentences = std::get_if<Sentences>(&words)) {
      lines.insert(lines.end(), sentences->lines.begin(), sentences->lines.end());
    }
  }
  return lines;
}

void HeadlessBackend::Sleep(int ms) {
  ++sleeps_;
  nowMs_ += ms;
  if (events_.empty()) terminating_ = terminateAtEnd_;
}

void HeadlessBackend::Tone(int pitchHz, double durationMs) {
  tones_.push_back({pitchHz, durationMs, nowMs_});
}

WallTime HeadlessBackend::LocalTime() {
  // Whole days are not carried into the date: tests that cross midnight only
  // look at the time of day.
  WallTime t = wallStart_;
  std::int64_t ms = ((t.hour * 60 + t.minute) * 60 + t.second) * 1000LL + t.millisecond + nowMs_;
  ms %= 86'400'000LL;
  t.hour = static_cast<int>(ms / 3'600'000);
  t.minute = static_cast<int>(ms / 60'000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

}  // namespace korvan
