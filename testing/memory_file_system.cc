/*
 * Keeps files as strings in a map and fails on request, for tests of full disks, read-only ones
 * and broken renames. Append, WriteBeside and MemoryOutputFile all add bytes through WriteInto and
 * so share the space in spaceLeft_. Failing calls leave their reason in lastError_ through Fail,
 * and the counts in WriteBeside and Rename pick out the one call that is to fail.
 */
#include "testing/memory_file_system.h"

namespace korvan {
namespace {

constexpr const char* kReadOnly = "Read-only file system";
constexpr const char* kDiskFull = "No space left on device";

// Finds its file by name at each write, so the file system must outlive it, and a write after a
// rename goes to the old name again.
class MemoryOutputFile : public OutputFile {
 public:
  MemoryOutputFile(MemoryFileSystem& files, std::string name)
      : files_(files), name_(std::move(name)) {}

  bool Write(std::string_view bytes) override {
    // The first failure sticks: later writes no longer reach the file, and Close reports it.
    if (open_ && !failed_) failed_ = !files_.WriteInto(name_, bytes);
    return open_ && !failed_;
  }
  bool Close() override {
    open_ = false;
    return !failed_;
  }

 private:
  MemoryFileSystem& files_;
  std::string name_;
  bool open_ = true;
  bool failed_ = false;
};

}  // namespace

std::optional<std::string> MemoryFileSystem::FileBytes(const std::string& name) const {
  const auto found = files_.find(name);
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> MemoryFileSystem::FileNames() const {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files_) names.push_back(name);
  return names;
}

bool MemoryFileSystem::Fail(const char* reason) {
  lastError_ = reason;
  return false;
}

std::optional<std::string> MemoryFileSystem::ReadAll(const std::string& name) {
  if (!Exists(name) || unreadable_.count(name) != 0) {
    Fail(Exists(name) ? "Input/output error" : "No such file or directory");
    return std::nullopt;
  }
  return files_[name];
}

bool MemoryFileSystem::WriteInto(const std::string& name, std::string_view bytes) {
  if (readOnly_) return Fail(kReadOnly);
  std::string& file = files_[name];
  // A full disk keeps what fitted: with 3 bytes left, "sheet" leaves "she" and fails. An empty
  // spaceLeft_ means no limit.
  if (spaceLeft_ && *spaceLeft_ < bytes.size()) {
    file.append(bytes.substr(0, *spaceLeft_));
    spaceLeft_ = 0;
    return Fail(kDiskFull);
  }
  file.append(bytes);
  // Counts added bytes only; Remove, Create and Rename give nothing back.
  if (spaceLeft_) *spaceLeft_ -= bytes.size();
  return true;
}

std::optional<std::string> MemoryFileSystem::WriteBeside(const std::string& name,
                                                         std::string_view bytes) {
  // Counted before any check, so refused calls count towards failingWrite_ too, and each call gets
  // its own temporary name.
  ++writesBeside_;
  const std::string temporary = name + ".~tmp" + std::to_string(writesBeside_);
  if (readOnly_) {
    Fail(kReadOnly);
    return std::nullopt;
  }
  files_[temporary].clear();
  // The chosen failure is tested first, so it writes nothing and uses no space.
  if (writesBeside_ != failingWrite_ && WriteInto(temporary, bytes)) return temporary;
  // In the other case WriteInto has already left its reason.
  if (writesBeside_ == failingWrite_) Fail(kDiskFull);
  files_.erase(temporary);
  return std::nullopt;
}

bool MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  ++renames_;
  if (readOnly_) return Fail(kReadOnly);
  if (renameFails_ || renames_ == failingRename_) return Fail("Operation not permitted");
  if (!Exists(from)) return Fail("No such file or directory");
  // Replaces a file already at `to`, which is what lets a finished temporary take the place of the
  // old one.
  files_[to] = std::move(files_[from]);
  files_.erase(from);
  return true;
}

bool MemoryFileSystem::Remove(const std::string& name) {
  if (readOnly_) return Fail(kReadOnly);
  // erase answers how many entries went, so Fail runs only when there was none.
  return files_.erase(name) != 0 || Fail("No such file or directory");
}

bool MemoryFileSystem::Append(const std::string& name, std::string_view bytes) {
  return WriteInto(name, bytes);
}

std::unique_ptr<OutputFile> MemoryFileSystem::Create(const std::string& name) {
  if (readOnly_) {
    Fail(kReadOnly);
    return nullptr;
  }
  // Emptied at once, so the old contents are gone even if nothing is written.
  files_[name].clear();
  return std::make_unique<MemoryOutputFile>(*this, name);
}

}  // namespace korvan
