/*
 * Walks the text once, copying printable ASCII directly and decoding the rest one sequence at a
 * time, then escaping or re-encoding each result. A byte that starts no well-formed sequence is
 * taken alone, and the walk resumes at the next byte.
 */
#include "pc/terminal_text.h"

#include <cstdint>

#include "pc/code_page_437.h"

namespace korvan {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

std::string Hex(std::uint32_t value, int digits) {
  std::string text;
  // Highest digit first: 0x202E with 4 digits shifts by 12, 8, 4 and 0.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += kHex[(value >> shift) & 15];
  return text;
}

bool IsBidiControl(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when
// the first byte starts none.
std::size_t SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  // An ill-formed sequence decodes to one U+FFFD per byte, so size 1 means well-formed; a genuine
  // U+FFFD passes too.
  const std::u32string decoded = DecodeUtf8(text.substr(0, length));
  return decoded.size() == 1 ? length : 0;
}

}  // namespace

std::string TerminalSafe(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      safe += static_cast<char>(byte);
      ++at;
      continue;
    }
    const std::size_t length = byte < 0x80 ? 0 : SequenceLength(text.substr(at));
    const char32_t c = length == 0 ? byte : DecodeUtf8(text.substr(at, length))[0];
    at += length == 0 ? 1 : length;
    if (c == '\n') {
      safe += "\\n";
    } else if (c == '\r') {
      safe += "\\r";
    } else if (c == '\t') {
      safe += "\\t";
    } else if (length == 0 || c < 0xA0) {
      // The length test catches stray bytes from A0 up: a lone E9 would otherwise come out as é.
      safe += "\\x" + Hex(c, 2);
    } else if (IsBidiControl(c)) {
      safe += "\\u" + Hex(c, 4);
    } else {
      safe += EncodeUtf8(c);
    }
  }
  return safe;
}

}  // namespace korvan
