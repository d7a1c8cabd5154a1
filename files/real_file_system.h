// The files of a real directory, normally the current one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace korvan {

class RealFileSystem : public FileSystem {
 public:
  // Names are taken relative to `directory`; "" is the current directory.
  explicit RealFileSystem(std::string directory = "");

  bool Exists(const std::string& name) override;
  FileResult<std::string> ReadAll(const std::string& name) override;
  FileResult<std::unique_ptr<InputFile>> Open(const std::string& name) override;
  [[nodiscard]] bool Holds(const std::string& name, std::string_view bytes) override;
  FileResult<std::string> WriteBeside(const std::string& name, std::string_view bytes) override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  FileStatus Remove(const std::string& name) override;
  FileStatus Append(const std::string& name, std::string_view bytes) override;
  FileResult<std::unique_ptr<FileLock>> Lock(const std::string& name) override;
  void RemoveLeftovers() override;

 private:
  std::string PathOf(const std::string& name) const;
  // The path a replace writes to: the file's own, or where its symbolic link
  // points.
  std::string TargetOf(const std::string& name) const;

  std::string directory_;
};

// The name a run gives the file it writes beside `target`, and the run that
// a name of that form belongs to (0 for any other name): what a later run
// needs to tell a dead run's leftover from a live run's file.
std::string TemporaryName(const std::string& target, unsigned long process, int attempt);
unsigned long ProcessOfTemporary(std::string_view name);

}  // namespace korvan
