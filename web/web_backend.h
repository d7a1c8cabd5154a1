// KORVAN's screen, keyboard, speaker and clock in a browser page: the cells
// go to the page whole at each flush, the page's keys come back as PC keys,
// and the speaker's square wave is made here at the page's sample rate.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/backend.h"
#include "web/page.h"

namespace korvan {

class WebBackend : public Backend {
 public:
  explicit WebBackend(Page& page);

  void WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) override;
  void PlaceCursor(TextCursor cursor) override;
  void ShowFieldKind(FieldKind kind) override;
  void Flush() override;
  void Narrate(const Narration& words) override { page_.Narrate(words); }

  // A key the page reports, as the PC key it stands for, or a click on a cell.
  std::optional<InputEvent> ReadInput(int timeoutMs) override;
  bool TerminationRequested() override { return page_.StopRequested(); }

  void Tone(int pitchHz, double durationMs) override;
  void PlayTones(const std::vector<ToneSpan>& tones) override;

  std::int64_t MonotonicMs() override;
  WallTime LocalTime() override;
  void Sleep(int ms) override { page_.Wait(ms); }

 private:
  Page& page_;
  std::vector<std::uint8_t> cells_;
  TextCursor cursor_;
  bool changed_ = true;
  FieldKind fieldKind_ = FieldKind::kNone;
  bool kindChanged_ = true;
};

// The PC key for a key from the page: an extended key as it is, a character
// in code page 437, nothing for a character the PC cannot type.
std::optional<Key> PcKeyFromPage(PageKey key);

}  // namespace korvan
