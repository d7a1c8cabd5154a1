// A browser page without a browser, for tests: keys and clicks come from a
// script, the page remembers what it was shown, played and handed to keep.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "web/page.h"

namespace korvan::testing {

class ScriptedPage : public Page {
 public:
  // The test's side.
  void AddKey(PageKey key) { inputs_.push_back(key); }
  void AddClick(Click click) { inputs_.push_back(click); }
  void SetSampleRate(int rate) { sampleRate_ = rate; }
  void RequestStop() { stopRequested_ = true; }

  const std::array<char32_t, 256>& Glyphs() const { return glyphs_; }
  int Presents() const { return presents_; }
  const std::vector<std::uint8_t>& Cells() const { return cells_; }
  const TextCursor& Cursor() const { return cursor_; }
  // Every field kind shown, in order.
  const std::vector<FieldKind>& FieldKinds() const { return fieldKinds_; }
  const std::vector<Narration>& Narrated() const { return narrated_; }
  // The waits for a key that found none, with the time each allowed.
  const std::vector<int>& EmptyWaits() const { return emptyWaits_; }
  int WaitedMs() const { return waitedMs_; }
  const std::vector<std::vector<std::int16_t>>& Played() const { return played_; }
  // Every file handed over, in order, with its content at the time.
  const std::vector<std::pair<std::string, std::string>>& Keeps() const { return keeps_; }

  // The program's side.
  void SetGlyphs(const std::array<char32_t, 256>& glyphs) override { glyphs_ = glyphs; }
  void Present(const std::vector<std::uint8_t>& cells, const TextCursor& cursor) override;
  void ShowFieldKind(FieldKind kind) override { fieldKinds_.push_back(kind); }
  void Narrate(const Narration& words) override { narrated_.push_back(words); }
  std::optional<PageInput> WaitForInput(int timeoutMs) override;
  bool StopRequested() override { return stopRequested_; }
  void Wait(int ms) override { waitedMs_ += ms; }
  int SampleRate() override { return sampleRate_; }
  void Play(const std::vector<std::int16_t>& samples) override { played_.push_back(samples); }
  // What was handed to keep is there on the next visit.
  std::map<std::string, std::string> KeptFiles() override { return kept_; }
  void Keep(const std::string& name, std::string_view bytes) override;
  void Report(int /*status*/, std::string_view /*text*/) override {}
  void End() override {}

 private:
  std::deque<PageInput> inputs_;
  bool stopRequested_ = false;
  int sampleRate_ = 0;
  std::map<std::string, std::string> kept_;
  std::array<char32_t, 256> glyphs_{};
  int presents_ = 0;
  std::vector<std::uint8_t> cells_;
  TextCursor cursor_;
  std::vector<FieldKind> fieldKinds_;
  std::vector<Narration> narrated_;
  std::vector<int> emptyWaits_;
  int waitedMs_ = 0;
  std::vector<std::vector<std::int16_t>> played_;
  std::vector<std::pair<std::string, std::string>> keeps_;
};

}  // namespace korvan::testing
