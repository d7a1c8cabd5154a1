// The files of the current directory, reached through a small interface so
// that tests can put an in-memory twin behind it and make any step fail.
// Every step answers its own outcome, with the reason when it failed.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "files/file_result.h"

namespace korvan {

// A file being read from its start, a piece at a time, so that a file of any
// size costs only the piece in memory.
class InputFile {
 public:
  virtual ~InputFile() = default;
  // Replaces `piece` with the next bytes, none once the file has ended.
  virtual FileStatus Read(std::string& piece) = 0;
};

// Bytes already in memory, handed out in pieces of `pieceSize` bytes.
class TextInput final : public InputFile {
 public:
  explicit TextInput(std::string bytes, std::size_t pieceSize = std::string::npos)
      : bytes_(std::move(bytes)), pieceSize_(pieceSize) {}
  FileStatus Read(std::string& piece) override {
    piece = bytes_.substr(std::min(at_, bytes_.size()), pieceSize_);
    at_ += piece.size();
    return Succeeded();
  }

 private:
  std::string bytes_;
  std::size_t pieceSize_;
  std::size_t at_ = 0;
};

// Held while a file is read, changed and put back, so that two programs in
// one folder take turns; released when dropped.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool Exists(const std::string& name) = 0;
  // The whole file as bytes. Only a regular file is read: a folder, a FIFO
  // or a device in its place is refused at once.
  virtual FileResult<std::string> ReadAll(const std::string& name) = 0;
  // The file for reading a piece at a time. Files already in memory are
  // handed out as they are.
  virtual FileResult<std::unique_ptr<InputFile>> Open(const std::string& name);
  // Whether the file can be read and holds exactly `bytes`. A real file system
  // compares a piece at a time, so that a large file that matches is never
  // copied whole.
  [[nodiscard]] virtual bool Holds(const std::string& name, std::string_view bytes) {
    const FileResult<std::string> held = ReadAll(name);
    return held && *held == bytes;
  }
  // Writes `bytes` to a new file beside `name`, complete and on the disk,
  // for Rename to put in its place later, and answers its name. Refused when
  // `name` may not be replaced (write-protected, a folder). Where `name` is a
  // symbolic link, the new file goes beside the link's target, which the
  // rename then replaces, so that the link stays.
  virtual FileResult<std::string> WriteBeside(const std::string& name,
                                              std::string_view bytes) = 0;
  // Puts `from` in the place of `to` in one step: `to` is either the old file
  // or the whole new one, never a part.
  virtual FileStatus Rename(const std::string& from, const std::string& to) = 0;
  virtual FileStatus Remove(const std::string& name) = 0;
  // Replaces the file with `bytes` so that the old content stays whole unless
  // the new one is complete: written beside it, then renamed over it.
  virtual FileStatus ReplaceWhole(const std::string& name, std::string_view bytes);
  // Appends `bytes`, creating the file when it does not exist.
  virtual FileStatus Append(const std::string& name, std::string_view bytes) = 0;
  // Takes the file for this program alone until the lock is dropped (waiting
  // while another holds it), from a read through to the rename that replaces
  // it. Only programs that ask for it wait; readers do not. Where one program
  // owns all the files, as in memory, there is nobody to wait for.
  virtual FileResult<std::unique_ptr<FileLock>> Lock(const std::string& name);
  // Removes the files that runs which died left beside their targets.
  virtual void RemoveLeftovers() {}
};

}  // namespace korvan
