// A fresh directory for one test or benchmark, removed with everything in it
// at the end.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvan {

class ScratchDirectory {
 public:
  // Made in `parent`, the system's temporary directory unless given. Throws
  // std::system_error when no directory can be made.
  ScratchDirectory();
  explicit ScratchDirectory(const std::filesystem::path& parent);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` as the whole of the file `name` in the directory.
  void Write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// A directory whose files live in memory (tmpfs), where the machine has one:
// what is measured there leaves out the disk's own time to sync a file.
std::optional<std::filesystem::path> InMemoryDirectory();

}  // namespace korvan
