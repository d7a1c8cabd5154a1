/*
 * Keeps files as byte strings under their names and can be made to fail on demand: read-only, out
 * of space, unreadable names, or one chosen write or rename. Append and WriteBeside both write
 * through WriteInto, which is where the remaining space is used up.
 */
#include "testing/memory_file_system.h"

namespace korvan {
namespace {

const FileError kReadOnly{"Read-only file system"};
const FileError kDiskFull{"No space left on device"};
const FileError kNoSuchFile{"No such file or directory"};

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

FileResult<std::string> MemoryFileSystem::ReadAll(const std::string& name) {
  if (!Exists(name)) return kNoSuchFile;
  if (unreadable_.count(name) != 0) return FileError{"Input/output error"};
  return files_[name];
}

FileStatus MemoryFileSystem::WriteInto(const std::string& name, std::string_view bytes) {
  if (readOnly_) return kReadOnly;
  // Creates the file when it is missing, even if no byte then fits.
  std::string& file = files_[name];
  if (spaceLeft_ && *spaceLeft_ < bytes.size()) {
    // Keeps the part that fits, as a disk filling up would: with 3 bytes left, "hello" leaves
    // "hel" and no space.
    file.append(bytes.substr(0, *spaceLeft_));
    spaceLeft_ = 0;
    return kDiskFull;
  }
  file.append(bytes);
  if (spaceLeft_) *spaceLeft_ -= bytes.size();
  return Succeeded();
}

FileResult<std::string> MemoryFileSystem::WriteBeside(const std::string& name,
                                                      std::string_view bytes) {
  // Counted before the checks, so refused attempts count towards failingWrite_ too and each call
  // gets a new number: the second one, for A.INI, names A.INI.~tmp2.
  ++writesBeside_;
  const std::string temporary = name + ".~tmp" + std::to_string(writesBeside_);
  if (readOnly_) return kReadOnly;
  if (writesBeside_ == failingWrite_) return kDiskFull;
  files_[temporary].clear();
  const FileStatus written = WriteInto(temporary, bytes);
  if (written) return temporary;
  // A failed write leaves no partial temporary file behind.
  files_.erase(temporary);
  return written.Error();
}

FileStatus MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  // Refused renames count as well, so failingRename_ means the nth attempt, not the nth success.
  ++renames_;
  if (readOnly_) return kReadOnly;
  if (renameFails_ || renames_ == failingRename_) return FileError{"Operation not permitted"};
  if (!Exists(from)) return kNoSuchFile;
  files_[to] = std::move(files_[from]);
  files_.erase(from);
  return Succeeded();
}

FileStatus MemoryFileSystem::Remove(const std::string& name) {
  if (readOnly_) return kReadOnly;
  if (files_.erase(name) == 0) return kNoSuchFile;
  return Succeeded();
}

FileStatus MemoryFileSystem::Append(const std::string& name, std::string_view bytes) {
  return WriteInto(name, bytes);
}

}  // namespace korvan
