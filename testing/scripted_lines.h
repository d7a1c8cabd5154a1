// Lines for plain mode from a script instead of the standard input, as from
// a terminal or as from a pipe.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "files/line_input.h"

namespace korvan {

class ScriptedLines final : public LineInput {
 public:
  explicit ScriptedLines(std::vector<std::string> lines, bool terminal = false)
      : lines_(lines.begin(), lines.end()), terminal_(terminal) {}

  std::optional<InputLine> ReadLine() override {
    if (lines_.empty()) return std::nullopt;
    InputLine line{lines_.front()};
    lines_.pop_front();
    line.cut = line.text.size() > kLongestInputLine;
    if (line.cut) line.text.resize(kLongestInputLine);
    return line;
  }
  bool IsTerminal() const override { return terminal_; }
  std::size_t LinesLeft() const { return lines_.size(); }

 private:
  std::deque<std::string> lines_;
  bool terminal_;
};

}  // namespace korvan
