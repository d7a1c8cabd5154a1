// What the program says in words beside its drawn screen, for whoever cannot
// read the drawing: a screen reader, a braille display, a voice. A backend
// with a place for words (the browser page) shows them; a terminal or the
// Windows console has none, and they leave its output as it is.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvan {

// Lines said once, in order, as they come true: an answer, a box as it
// opens, a prompt. UTF-8.
struct Sentences {
  std::vector<std::string> lines;
  bool operator==(const Sentences&) const = default;
};

// A table the screen shows, offered as text while it stands there: what it
// is, the headings of its columns and its rows of cells, as many as the
// headings. UTF-8.
struct TextTable {
  std::string caption;
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  bool operator==(const TextTable&) const = default;
};

// The table offered last has left the screen.
struct TableClosed {
  bool operator==(const TableClosed&) const = default;
};

using Narration = std::variant<Sentences, TextTable, TableClosed>;

// A box or a mode that has gone says so and what is in front now, in one
// line, so that nothing it said stays the last word: "Help closed. Enter
// Frequency."
inline Sentences ClosedWords(std::string_view what, std::string_view inFront) {
  return Sentences{{std::string(what) + " closed. " + std::string(inFront) + "."}};
}

}  // namespace korvan
