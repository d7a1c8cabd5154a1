#include "files/standard_streams.h"

#include <windows.h>

#include <string>

#include "files/wide_text.h"

namespace korvan {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many bytes of `utf8` end in a whole character: all but the start of a
// last one whose other bytes are still to come.
std::size_t WholeCharacters(std::string_view utf8) {
  std::size_t lead = utf8.size();
  while (lead > 0 && utf8.size() - lead < 3 && IsContinuation(utf8[lead - 1])) --lead;
  if (lead == 0) return utf8.size();
  const auto first = static_cast<unsigned char>(utf8[lead - 1]);
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  return utf8.size() - (lead - 1) < length ? lead - 1 : utf8.size();
}

// A console's screen buffer, written in UTF-16. A character whose bytes are
// split between two writes waits for the rest.
class ConsoleOutput final : public TextOutput {
 public:
  explicit ConsoleOutput(HANDLE console) : console_(console) {}

  void Write(std::string_view text) override {
    held_ += text;
    const std::size_t whole = WholeCharacters(held_);
    const std::wstring wide = WideOf(std::string_view(held_).substr(0, whole));
    DWORD written = 0;
    WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    held_.erase(0, whole);
  }

 private:
  HANDLE console_;
  std::string held_;
};

std::unique_ptr<TextOutput> OutputFor(DWORD handle, std::FILE* stream) {
  const HANDLE console = GetStdHandle(handle);
  DWORD mode = 0;
  if (console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode)) {
    return std::make_unique<ConsoleOutput>(console);
  }
  return std::make_unique<StreamOutput>(stream);
}

}  // namespace

std::unique_ptr<TextOutput> StandardOutput() { return OutputFor(STD_OUTPUT_HANDLE, stdout); }
std::unique_ptr<TextOutput> StandardError() { return OutputFor(STD_ERROR_HANDLE, stderr); }

}  // namespace korvan
