/*
 * Turns a markup text into its readable lines: each row of the printed rectangle is reduced to its
 * words, and rows left empty are dropped.
 */
#include "ui/plain_text.h"

#include <cstdint>

#include "pc/code_page_437.h"
#include "ui/markup.h"

namespace korvan {
namespace {

// Frame lines, blocks and shading: code page 437's 176 to 223.
bool IsPicture(char ch) {
  const auto byte = static_cast<std::uint8_t>(ch);
  return byte >= 176 && byte <= 223;
}

std::string Words(std::string_view row) {
  std::string words;
  for (char ch : row) {
    // A frame character counts as a blank rather than vanishing, so words on either side of it
    // stay apart.
    const bool blank = ch == ' ' || IsPicture(ch);
    if (!blank) {
      words += ch;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return Cp437ToUtf8(words);
}

}  // namespace

std::vector<std::string> PlainLines(std::string_view markupText) {
  std::vector<std::string> lines;
  for (const std::string& row : MarkupRows(markupText)) {
    std::string words = Words(row);
    if (!words.empty()) lines.push_back(std::move(words));
  }
  return lines;
}

}  // namespace korvan
