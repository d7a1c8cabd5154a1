// Where a batch run's lines go: the standard output and error of the
// process, or a text kept for the page that shows it (and for tests). Plain
// C streams, not iostreams: the iostream objects and their locale are set up
// at every start of any program that links them, a fifth of what starting
// KORVAN cost.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace korvan {

class TextOutput {
 public:
  virtual ~TextOutput() = default;
  virtual void Write(std::string_view text) = 0;
  // Sends on what is buffered, so that it stands before what another output
  // says next when both go to one place.
  virtual void Flush() {}
  // Why some of the text could not be put down, once a write has failed.
  virtual std::optional<std::string> Failure() const { return std::nullopt; }
};

inline TextOutput& operator<<(TextOutput& out, std::string_view text) {
  out.Write(text);
  return out;
}

// A C stream such as stdout or stderr. The first failure is kept, so that a
// run whose answers went nowhere (a full disk, a closed output) can say so
// and end with a status that is not 0.
class StreamOutput final : public TextOutput {
 public:
  explicit StreamOutput(std::FILE* stream) : stream_(stream) {}
  void Write(std::string_view text) override {
    if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) Failed();
  }
  void Flush() override {
    if (std::fflush(stream_) != 0) Failed();
  }
  std::optional<std::string> Failure() const override { return failure_; }

 private:
  void Failed() {
    if (!failure_) failure_ = std::strerror(errno);
  }

  std::FILE* stream_;
  std::optional<std::string> failure_;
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
