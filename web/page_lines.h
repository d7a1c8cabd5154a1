// Plain mode across the page: the bench view hands the program each line the
// user gave (a frequency, "r 1 2 3", "s 3 Fire", an answer to a question)
// and shows what it says back. The page ends the input when it wants the run
// to leave, as the end of a pipe does, so that the sheets are written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/line_input.h"
#include "files/text_output.h"

namespace korvan {

class PageLineInput final : public LineInput {
 public:
  std::optional<InputLine> ReadLine() override;
  // Someone reads the prompts: the page tells by them what the program asks.
  bool IsTerminal() const override { return true; }
};

class PageTextOutput final : public TextOutput {
 public:
  void Write(std::string_view text) override;
};

}  // namespace korvan
