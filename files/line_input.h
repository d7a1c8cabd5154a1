// Lines typed or piped in, for the ways in that read text rather than keys.
// Whether they come from a terminal decides whether anyone is there to be
// prompted; a pipe gets only the answers.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace korvan {

// Every command, a tag with it, fits many times over; what a line holds
// beyond is passed over to its end, so that a line without an end (a
// stream of zeros) costs no more memory than this.
inline constexpr std::size_t kLongestInputLine = 1024;

struct InputLine {
  std::string text;
  bool cut = false;  // the line was longer than kLongestInputLine bytes
};

class LineInput {
 public:
  virtual ~LineInput() = default;
  // The next line without its line end (LF or CR LF), cut at
  // kLongestInputLine bytes; nothing at the end of the input.
  virtual std::optional<InputLine> ReadLine() = 0;
  virtual bool IsTerminal() const = 0;
};

// The process's standard input. While one is open, Ctrl+C (and on Unix the
// signals TERM and HUP) end the input instead of the process, so that the
// run leaves the way the end of the input leaves, sheets written.
class StandardInput final : public LineInput {
 public:
  StandardInput();
  ~StandardInput() override;
  StandardInput(const StandardInput&) = delete;
  StandardInput& operator=(const StandardInput&) = delete;

  std::optional<InputLine> ReadLine() override;
  bool IsTerminal() const override;

 private:
  // True once the user or the system asked the program to end.
  static bool EndRequested();
};

}  // namespace korvan
