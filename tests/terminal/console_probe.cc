// A test-only program on the real terminal backend. It draws known cells and
// a cursor, then reports each key it decodes on row 24 as decimal codes
// ("KEY #3: 0 59"), until Esc comes twice in a row. Ins switches the cursor
// between the insert and the overwrite shape; "!" crashes on purpose. On the
// way out rows 1 to 4 stay on the terminal.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "screen/console.h"
#include "screen/keys.h"
#include "term/terminal_backend.h"

namespace korvan {
namespace {

constexpr int kCursorRow = 20;
constexpr int kCursorCol = 10;
constexpr int kReportRow = 24;

void DrawSample(Console& console) {
  console.SetTextMode();
  console.Locate(1, 1);
  console.PrintText("KORVAN console probe");
  // Box drawing, blocks and shades, accented letters, glyphs below 32.
  console.Locate(2, 1);
  console.PrintText(
      "\xC9\xCD\xBB\xB3\xC4\xDA\xBF\xC0\xD9 \xDB\xDC\xDF\xFE\xB0\xB1\xB2 \x81\x82\x84\x94\x87 "
      "\x01\x02\x03\x0E\x10\x1E\x18\x1B");
  // Every foreground on black, then white on every background.
  console.Locate(3, 1);
  for (int fg = 0; fg < 16; ++fg) {
    console.SetColor({static_cast<PcColor>(fg), PcColor::kBlack});
    console.PrintText(std::string(1, "0123456789ABCDEF"[fg]));
  }
  console.SetColor({PcColor::kLightGrey, PcColor::kBlack});
  console.PrintText(" ");
  for (int bg = 0; bg < 8; ++bg) {
    console.SetColor({PcColor::kWhite, static_cast<PcColor>(bg)});
    console.PrintText(std::string(1, static_cast<char>('0' + bg)));
  }
  console.Locate(4, 1);
  console.SetColor({PcColor::kYellow, PcColor::kBlue, true});
  console.PrintText("BLINK");
  console.SetColor({PcColor::kYellow, PcColor::kBlue});
  console.PrintText("steady");
  console.SetColor({PcColor::kLightGrey, PcColor::kBlack});
  console.Locate(kCursorRow, 1);
  console.PrintText("CURSOR>");
  // The last cell of the screen, which must not scroll it.
  console.Locate(Console::kRows, Console::kColumns);
  console.PrintText("\xFE");
}

void PlaceCursor(Console& console) {
  // The insert shape is the low underline, the overwrite shape the block.
  const int start = console.InsertLockOn() ? 5 : 0;
  console.SetCursor(ShownAt(kCursorRow, kCursorCol, start, 7));
}

// An extended key as the PC reports it: character 0, then its scan code.
void Report(Console& console, int count, Key key) {
  std::string line = "KEY #" + std::to_string(count) + ": " + std::to_string(key.ch);
  if (key.IsExtended()) line += " " + std::to_string(key.scan);
  line.resize(Console::kColumns - 1, ' ');
  console.Locate(kReportRow, 1);
  console.PrintText(line);
}

void ReportKeys(Console& console) {
  int escapes = 0;
  int count = 0;
  PlaceCursor(console);
  for (;;) {
    const std::optional<Key> key = console.PollKey();
    // Ctrl+C or a signal: the ordinary way out.
    if (console.EndRequested()) return;
    if (!key) continue;
    if (key == Key::Char('!')) std::abort();
    escapes = key == keys::kEsc ? escapes + 1 : 0;
    if (escapes == 2) return;
    Report(console, ++count, *key);
    PlaceCursor(console);
  }
}

}  // namespace
}  // namespace korvan

int main() {
  std::string error;
  // The Alt keys of the program, so that the eighth-bit forms show as KORVAN sees them.
  std::unique_ptr<korvan::TerminalBackend> backend = korvan::TerminalBackend::Open(
      &error, {.altKeys = {korvan::keys::kAltL, korvan::keys::kAltR, korvan::keys::kAltX}});
  if (!backend) {
    std::fprintf(stderr, "console_probe: %s\n", error.c_str());
    return 1;
  }
  korvan::Console console(*backend);
  korvan::DrawSample(console);
  korvan::ReportKeys(console);
  console.SetCursor(korvan::HiddenAt(5, 1));
  console.Present();
  backend->KeepScreenAfterExit();
  return 0;
}
