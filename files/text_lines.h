// Splitting a text file's bytes into lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvan {

// Hands out the lines of `bytes` one at a time, without their line ends, as
// views into `bytes`, which must outlive the reader. CR LF and a bare LF both
// end a line, a last line needs no line end, and a byte 26 (Ctrl-Z) ends the
// file. Nothing is copied, so a file of millions of short lines costs no
// more memory than its bytes.
class TextLineReader {
 public:
  explicit TextLineReader(std::string_view bytes);
  // The next line; nothing once the file has ended.
  std::optional<std::string_view> Next();

 private:
  std::string_view rest_;
};

// All lines at once, by the same rules.
std::vector<std::string> TextLines(std::string_view bytes);

}  // namespace korvan
