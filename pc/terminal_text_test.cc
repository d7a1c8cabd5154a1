#include "pc/terminal_text.h"

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(TerminalSafe, WritesOutWhatATerminalWouldObey) {
  const struct {
    std::string_view text;
    std::string_view safe;
  } cases[] = {
      {"Fire Dispatch", "Fire Dispatch"},
      {"Café ü ░ ☺ \uFFFD", "Café ü ░ ☺ \uFFFD"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"\x1B]0;title\x07", "\\x1B]0;title\\x07"},
      {std::string_view("\0\x1F\x7F", 3), "\\x00\\x1F\\x7F"},
      // C1 controls as raw bytes (an 8-bit terminal's CSI and OSC) and as
      // characters.
      {"\x9B" "2J\x9D", "\\x9B2J\\x9D"},
      {"\u009B2J\u009D\u0080\u009F", "\\x9B2J\\x9D\\x80\\x9F"},
      {"\u00A0", "\u00A0"},
      {"abc\u202Efed", "abc\\u202Efed"},
      {"\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069",
       "\\u202A\\u202B\\u202C\\u202D\\u2066\\u2067\\u2068\\u2069"},
      {"\u2029\u206A", "\u2029\u206A"},
      // Bytes of no well-formed sequence: stray, cut off, overlong, a
      // surrogate.
      {"\xC3", "\\xC3"},
      {"\xE2\x80", "\\xE2\\x80"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xE9t\xE9", "\\xE9t\\xE9"},
  };
  for (const auto& c : cases) EXPECT_EQ(TerminalSafe(c.text), c.safe) << c.text;
}

}  // namespace
}  // namespace korvan
