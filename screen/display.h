// The part of a backend that shows KORVAN's 25 x 80 screen. Each method does
// nothing here, so that a display overrides only what it can do.
#pragma once

#include <cstdint>

#include "screen/field_kind.h"
#include "screen/narration.h"
#include "screen/text_cursor.h"

namespace korvan {

class Display {
 public:
  virtual ~Display() = default;

  // Cells arrive as code page 437 bytes with a PC attribute byte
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
};

}  // namespace korvan
