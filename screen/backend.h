// The narrow seam between KORVAN's own 25 x 80 screen and whatever presents it.
// The base class does nothing, so a backend overrides only what it can do.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/wall_time.h"
#include "screen/field_kind.h"
#include "screen/input_event.h"
#include "screen/narration.h"
#include "screen/text_cursor.h"
#include "sound/tone_span.h"

namespace korvan {

// What the program wants of the input and the colours, for the backend that
// takes over the screen.
struct InputOptions {
  bool mouse = true;  // clicks reported, where the platform has a mouse
  // The Alt keys the program acts on. A terminal that sets the eighth bit
  // for Alt sends them as accented letters in UTF-8.
  std::vector<Key> altKeys;
  // The terminal's own palette for the sixteen colours, even where it could
  // draw the PC's.
  bool terminalPalette = false;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Display: cells arrive as code page 437 bytes with a PC attribute byte
  // (foreground bits 0-3, background bits 4-6, blink bit 7).
  virtual void WriteCell(int /*row*/, int /*col*/, std::uint8_t /*ch*/, std::uint8_t /*attr*/) {}
  virtual void PlaceCursor(TextCursor /*cursor*/) {}
  // The kind of field that has the cursor, handed over with the cursor.
  virtual void ShowFieldKind(FieldKind /*kind*/) {}
  // Hand everything written since the last flush to the user's eyes.
  virtual void Flush() {}
  // True once after the presentation was lost (resize, resume): the console
  // then rewrites every cell.
  virtual bool NeedsFullRedraw() { return false; }
  // Words beside the cells, for assistive technology; dropped where there is no place for them.
  virtual void Narrate(const Narration& /*words*/) {}

  // Input: the next key or click, or nothing when none arrived within
  // timeoutMs. kUntilKey waits without a deadline: only input, or something
  // the program must answer (a request to end, a suspend), ends the wait.
  static constexpr int kUntilKey = -1;
  virtual std::optional<InputEvent> ReadInput(int /*timeoutMs*/) { return std::nullopt; }
  // True once the user or the system asked the program to end (Ctrl+C,
  // SIGTERM, SIGHUP).
  virtual bool TerminationRequested() { return false; }

  // Sound: a beep, and the notes of a tune played from now on in the background.
  virtual void Tone(int /*pitchHz*/, double /*durationMs*/) {}
  virtual void PlayTones(const std::vector<ToneSpan>& /*tones*/) {}

  // Clock.
  virtual std::int64_t MonotonicMs() = 0;
  virtual WallTime LocalTime() = 0;
  // Let `ms` pass without burning the processor; a signal may end it sooner.
  virtual void Sleep(int /*ms*/) {}
};

}  // namespace korvan
