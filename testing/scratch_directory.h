// A fresh directory for one test or benchmark, removed with everything in it
// at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvan {

class ScratchDirectory {
 public:
  // Throws std::system_error when no directory can be made.
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` as the whole of the file `name` in the directory.
  void Write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

}  // namespace korvan
