// The narrow seam between KORVAN and the browser page it runs in: the page
// shows the cells, hands over the keys, sounds the samples and keeps the
// files. page_bridge.cc reaches the page's own JavaScript; tests put a
// scripted page in its place.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/page_file_system.h"
#include "screen/field_kind.h"
#include "screen/input_event.h"
#include "screen/narration.h"
#include "screen/text_cursor.h"

namespace korvan {

// A key as the page reads it from the browser: the character typed, as a
// Unicode code point, or 0 and the PC scan code of an extended key.
struct PageKey {
  char32_t codePoint = 0;
  std::uint8_t scan = 0;
};

// What the page hands over: a key, or a click of the main button on a cell
// of the screen.
using PageInput = std::variant<PageKey, Click>;

class Page : public PageStore {
 public:
  // The glyph of every code page 437 byte, once before the first cells.
  virtual void SetGlyphs(const std::array<char32_t, 256>& glyphs) = 0;
  // The whole screen, two bytes a cell (character, attribute), row by row.
  virtual void Present(const std::vector<std::uint8_t>& cells, const TextCursor& cursor) = 0;
  // What the field with the cursor takes, each time it changes, so that the
  // page can bring up the keyboard that types it.
  virtual void ShowFieldKind(FieldKind kind) = 0;
  // Words beside the screen, for the page's live region, read-aloud and text table.
  virtual void Narrate(const Narration& words) = 0;
  // The next key or click, waiting up to timeoutMs for one; nothing once the
  // time is up or the page asked the run to stop.
  virtual std::optional<PageInput> WaitForInput(int timeoutMs) = 0;
  virtual bool StopRequested() = 0;
  virtual void Wait(int ms) = 0;
  // The samples per second of the page's sound, 0 while it cannot sound yet.
  virtual int SampleRate() = 0;
  virtual void Play(const std::vector<std::int16_t>& samples) = 0;
  // The files the page kept from earlier visits.
  virtual std::map<std::string, std::string> KeptFiles() = 0;
  // What a batch mode printed, its output and then its errors, for the user
  // to read, with its exit status.
  virtual void Report(int status, std::string_view text) = 0;
  // The run is over: the credits stand on the screen, or a batch mode has
  // reported.
  virtual void End() = 0;
};

}  // namespace korvan
