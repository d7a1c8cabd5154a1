#include "web/page_lines.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

// Waits for the page's next line: its length in UTF-8 bytes, or -1 once the
// page has ended the input (-sASYNCIFY_IMPORTS).
EM_JS(int, korvan_page_read_line, (), {
  return Asyncify.handleSleep(function(wakeUp) { Module.page.readLine(wakeUp); });
});

EM_JS(void, korvan_page_line_text, (char* text, int capacity), {
  stringToUTF8(Module.page.lineText(), text, capacity);
});

EM_JS(void, korvan_page_print, (const char* text, int count), {
  Module.page.print(UTF8ToString(text, count));
});

namespace korvan {

std::optional<InputLine> PageLineInput::ReadLine() {
  const int length = korvan_page_read_line();
  if (length < 0) return std::nullopt;
  // The page's field holds a line of any length; plain mode takes its start,
  // as it does from a pipe.
  const std::size_t kept = std::min(static_cast<std::size_t>(length), kLongestInputLine);
  std::string line(static_cast<std::size_t>(length) + 1, '\0');
  korvan_page_line_text(line.data(), length + 1);
  line.resize(kept);
  return InputLine{std::move(line), kept < static_cast<std::size_t>(length)};
}

void PageTextOutput::Write(std::string_view text) {
  korvan_page_print(text.data(), static_cast<int>(text.size()));
}

}  // namespace korvan
