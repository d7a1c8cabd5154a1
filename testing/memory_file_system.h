// An in-memory twin of the file system for tests: the files are a map of
// name to bytes, and any step can be made to fail.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace korvan {

class MemoryFileSystem : public FileSystem {
 public:
  // The test's side: put files in and read them back.
  void SetFile(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
  std::optional<std::string> FileBytes(const std::string& name) const;
  std::vector<std::string> FileNames() const;

  // Faults. Read-only: nothing can be written, appended or renamed.
  void SetReadOnly(bool on) { readOnly_ = on; }
  // The disk is full once `bytes` more bytes have been written; the write
  // that crosses the limit puts down what still fits and fails.
  void FailWritesAfter(std::size_t bytes) { spaceLeft_ = bytes; }
  // The file exists but cannot be read.
  void SetUnreadable(const std::string& name) { unreadable_.insert(name); }
  // Putting a replacement in place of the old file fails.
  void SetRenameFails(bool on) { renameFails_ = on; }
  // Only the n-th file written beside its target (from 1), or only the n-th
  // rename, fails; with the counts of both made so far, a test can fail each
  // step of a run in turn.
  void FailWriteBesideNumber(int n) { failingWrite_ = n; }
  void FailRenameNumber(int n) { failingRename_ = n; }
  int WritesBeside() const { return writesBeside_; }
  int Renames() const { return renames_; }

  bool Exists(const std::string& name) override { return files_.count(name) != 0; }
  FileResult<std::string> ReadAll(const std::string& name) override;
  FileResult<std::string> WriteBeside(const std::string& name, std::string_view bytes) override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  FileStatus Remove(const std::string& name) override;
  FileStatus Append(const std::string& name, std::string_view bytes) override;

 private:
  // Puts down what fits; fails once the disk is full.
  FileStatus WriteInto(const std::string& name, std::string_view bytes);

  std::map<std::string, std::string> files_;
  std::set<std::string> unreadable_;
  bool readOnly_ = false;
  bool renameFails_ = false;
  int failingWrite_ = 0;
  int failingRename_ = 0;
  int writesBeside_ = 0;
  int renames_ = 0;
  std::optional<std::size_t> spaceLeft_;
};

}  // namespace korvan
