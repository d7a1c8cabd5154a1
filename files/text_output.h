// Where a batch run's lines go: the standard output and error of the
// process, or a text kept for the page that shows it (and for tests). Plain
// C streams, not iostreams: the iostream objects and their locale are set up
// at every start of any program that links them, a fifth of what starting
// KORVAN cost.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "files/ignore_failure.h"

namespace korvan {

class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual void Write(std::string_view text) = 0;
  // Sends on what is buffered, so that it stands before what another output
  // says next when both go to one place.
  virtual void Flush() {}
};

inline TextOutput& operator<<(TextOutput& out, std::string_view text) {
  out.Write(text);
  return out;
}

// A C stream such as stdout or stderr.
class StreamOutput final : public TextOutput {
 public:
  explicit StreamOutput(std::FILE* stream) : stream_(stream) {}
  void Write(std::string_view text) override {
    IgnoreFailure(std::fwrite(text.data(), 1, text.size(), stream_) == text.size(),
                  "the outcome is in the exit status and the files");
  }
  void Flush() override {
    IgnoreFailure(std::fflush(stream_) == 0, "the outcome is in the exit status and the files");
  }

 private:
  std::FILE* stream_;
};

// Everything written, kept in order.
class KeptText final : public TextOutput {
 public:
  void Write(std::string_view text) override { text_ += text; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace korvan
