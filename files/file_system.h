// The files of the current directory, reached through a small interface so
// that tests can put an in-memory twin behind it and make any step fail.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvan {

// A file being written from its start. Write and Close answer false once a
// step has failed (disk full, write error); the file is released either way.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  [[nodiscard]] virtual bool Write(std::string_view bytes) = 0;
  [[nodiscard]] virtual bool Close() = 0;
};

// A file being read from its start, a piece at a time, so that a file of any
// size costs only the piece in memory.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Replaces `piece` with the next bytes, none once the file has ended;
  // false when the read fails.
  [[nodiscard]] virtual bool Read(std::string& piece) = 0;
};

// Bytes already in memory, handed out in pieces of `pieceSize` bytes.
class TextInput final : public InputFile {
 public:
  explicit TextInput(std::string bytes, std::size_t pieceSize = std::string::npos)
      : bytes_(std::move(bytes)), pieceSize_(pieceSize) {}
  bool Read(std::string& piece) override {
    piece = bytes_.substr(std::min(at_, bytes_.size()), pieceSize_);
    at_ += piece.size();
    return true;
  }

 private:
  std::string bytes_;
  std::size_t pieceSize_;
  std::size_t at_ = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool Exists(const std::string& name) = 0;
  // The whole file as bytes, or nothing when it cannot be opened or read.
  [[nodiscard]] virtual std::optional<std::string> ReadAll(const std::string& name) = 0;
  // The file for reading a piece at a time, or nullptr when it cannot be
  // opened. Files already in memory are handed out as they are.
  [[nodiscard]] virtual std::unique_ptr<InputFile> Open(const std::string& name) {
    std::optional<std::string> bytes = ReadAll(name);
    return bytes ? std::make_unique<TextInput>(std::move(*bytes)) : nullptr;
  }
  // Whether the file can be read and holds exactly `bytes`. A real file system
  // compares a piece at a time, so that a large file that matches is never
  // copied whole.
  [[nodiscard]] virtual bool Holds(const std::string& name, std::string_view bytes) {
    const std::optional<std::string> held = ReadAll(name);
    return held && *held == bytes;
  }
  // Writes `bytes` to a new file beside `name`, complete and on the disk,
  // for Rename to put in its place later; its name, or nothing when it cannot
  // be written or `name` may not be replaced (write-protected, a folder).
  [[nodiscard]] virtual std::optional<std::string> WriteBeside(const std::string& name,
                                                               std::string_view bytes) = 0;
  // Puts `from` in the place of `to` in one step: `to` is either the old file
  // or the whole new one, never a part.
  [[nodiscard]] virtual bool Rename(const std::string& from, const std::string& to) = 0;
  [[nodiscard]] virtual bool Remove(const std::string& name) = 0;
  // Replaces the file with `bytes` so that the old content stays whole unless
  // the new one is complete: written beside it, then renamed over it.
  [[nodiscard]] virtual bool ReplaceWhole(const std::string& name, std::string_view bytes);
  // Appends `bytes`, creating the file when it does not exist.
  [[nodiscard]] virtual bool Append(const std::string& name, std::string_view bytes) = 0;
  // Creates the file or empties it, for writing from its start; nullptr when
  // it cannot be created.
  [[nodiscard]] virtual std::unique_ptr<OutputFile> Create(const std::string& name) = 0;
  // Why the last step that failed did fail, in words, for the one message
  // that reports a failed write ("No space left on device").
  virtual std::string LastError() const { return "the file system refused the operation"; }
};

}  // namespace korvan
