// The files of a real directory, normally the current one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace korvan {

class RealFileSystem : public FileSystem {
 public:
  // Names are taken relative to `directory`; "" is the current directory.
  explicit RealFileSystem(std::string directory = "");

  bool Exists(const std::string& name) override;
  [[nodiscard]] std::optional<std::string> ReadAll(const std::string& name) override;
  // The file keeps a pointer to this object for its error text: drop it
  // before the file system goes.
  [[nodiscard]] std::unique_ptr<InputFile> Open(const std::string& name) override;
  [[nodiscard]] bool Holds(const std::string& name, std::string_view bytes) override;
  [[nodiscard]] std::optional<std::string> WriteBeside(const std::string& name,
                                                       std::string_view bytes) override;
  [[nodiscard]] bool Rename(const std::string& from, const std::string& to) override;
  [[nodiscard]] bool Remove(const std::string& name) override;
  [[nodiscard]] bool Append(const std::string& name, std::string_view bytes) override;
  // The file keeps a pointer to this object for its error text: close it
  // before the file system goes.
  [[nodiscard]] std::unique_ptr<OutputFile> Create(const std::string& name) override;
  std::string LastError() const override { return lastError_; }

 private:
  std::string PathOf(const std::string& name) const;
  // Remembers the system's text for the last error; answers false so that
  // callers can return it.
  bool Failed();

  std::string directory_;
  std::string lastError_;
};

}  // namespace korvan
