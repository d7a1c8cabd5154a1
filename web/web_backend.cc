/*
 * Keeps the PC screen as character and attribute bytes and passes it to the page when Flush finds
 * a change. Writes and cursor moves only mark the screen as changed, so many of them cost one
 * Present. Input takes the other way, from the page's keys to PC keys, while sound is synthesized
 * at the rate the page reports.
 */
#include "web/web_backend.h"

#include <array>

#include "pc/code_page_437.h"
#include "pc/system_clock.h"
#include "screen/console.h"
#include "sound/square_wave.h"

namespace korvan {
namespace {

constexpr int kCells = Console::kRows * Console::kColumns;

std::array<char32_t, 256> Glyphs() {
  std::array<char32_t, 256> glyphs{};
  for (int byte = 0; byte < 256; ++byte) {
    glyphs[byte] = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
  }
  return glyphs;
}

}  // namespace

std::optional<Key> PcKeyFromPage(PageKey key) {
  if (key.codePoint == 0) return Key::Extended(key.scan);
  // Backspace, Enter, Esc, CTRL+P and CTRL+S are the control characters the
  // page hands over; code page 437 shows glyphs at those bytes instead.
  if (key.codePoint < 32) return Key::Char(static_cast<std::uint8_t>(key.codePoint));
  const std::optional<std::uint8_t> byte = UnicodeToCp437(key.codePoint);
  if (!byte) return std::nullopt;
  return Key::Char(*byte);
}

WebBackend::WebBackend(Page& page) : page_(page), cells_(2 * kCells) {
  for (int i = 0; i < kCells; ++i) {
    cells_[2 * i] = ' ';
    cells_[2 * i + 1] = 0x07;
  }
  page_.SetGlyphs(Glyphs());
}

void WebBackend::WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  // Rows and columns count from 1 and are not checked here. With 80 columns, row 25, column 80 is
  // cell 1999, bytes 3998 and 3999.
  const int i = (row - 1) * Console::kColumns + (col - 1);
  cells_[2 * i] = ch;
  cells_[2 * i + 1] = attr;
  changed_ = true;
}

void WebBackend::PlaceCursor(TextCursor cursor) {
  // An unmoved cursor must not set the flag, or Flush would send the whole screen for nothing.
  if (cursor == cursor_) return;
  cursor_ = cursor;
  changed_ = true;
}

void WebBackend::ShowFieldKind(FieldKind kind) {
  if (kind == fieldKind_) return;
  fieldKind_ = kind;
  kindChanged_ = true;
}

void WebBackend::Flush() {
  // Stands before the return below, so that a new field kind reaches the page even when no cell or
  // cursor changed.
  if (kindChanged_) page_.ShowFieldKind(fieldKind_);
  kindChanged_ = false;
  if (!changed_) return;
  page_.Present(cells_, cursor_);
  changed_ = false;
}

std::optional<InputEvent> WebBackend::ReadInput(int timeoutMs) {
  const std::optional<PageInput> input = page_.WaitForInput(timeoutMs);
  if (!input) return std::nullopt;
  if (const Click* click = std::get_if<Click>(&*input)) return *click;
  const std::optional<Key> pcKey = PcKeyFromPage(std::get<PageKey>(*input));
  // A key the PC lacks ends the wait at once, and the caller sees the same answer as after a
  // timeout.
  if (!pcKey) return std::nullopt;
  return *pcKey;
}

void WebBackend::Tone(int pitchHz, double durationMs) {
  // At rate 0 the tone is dropped, not kept for later.
  if (const int rate = page_.SampleRate(); rate > 0) {
    page_.Play(SynthesizeTone(pitchHz, durationMs, rate));
  }
}

void WebBackend::PlayTones(const std::vector<ToneSpan>& tones) {
  if (const int rate = page_.SampleRate(); rate > 0) page_.Play(SynthesizeSquareWave(tones, rate));
}

std::int64_t WebBackend::MonotonicMs() { return SteadyMilliseconds(); }

WallTime WebBackend::LocalTime() { return LocalWallTime(); }

}  // namespace korvan
