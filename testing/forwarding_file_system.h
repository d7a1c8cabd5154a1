// A file system that hands every call on to another one: watchers and timers
// derive from it and override only the calls they look at.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace korvan::testing {

// Passes each call unchanged to the file system given at construction and hands back its answer,
// failures included. A derived class overrides what it wants to watch and calls the base version
// to go on. It sees only calls made through the wrapper: what the inner file system calls on
// itself does not come back here.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}
  bool Exists(const std::string& name) override { return inner_.Exists(name); }
  FileResult<std::string> ReadAll(const std::string& name) override {
    return inner_.ReadAll(name);
  }
  // The InputFile comes straight from the inner file system, so its later reads do not pass
  // through this class.
  FileResult<std::unique_ptr<InputFile>> Open(const std::string& name) override {
    return inner_.Open(name);
  }
  bool Holds(const std::string& name, std::string_view bytes) override {
    return inner_.Holds(name, bytes);
  }
  FileStatus ReplaceWhole(const std::string& name, std::string_view bytes) override {
    return inner_.ReplaceWhole(name, bytes);
  }
  FileResult<std::string> WriteBeside(const std::string& name, std::string_view bytes) override {
    return inner_.WriteBeside(name, bytes);
  }
  FileStatus Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  FileStatus Remove(const std::string& name) override { return inner_.Remove(name); }
  FileStatus Append(const std::string& name, std::string_view bytes) override {
    return inner_.Append(name, bytes);
  }
  FileResult<std::unique_ptr<FileLock>> Lock(const std::string& name) override {
    return inner_.Lock(name);
  }
  void RemoveLeftovers() override { inner_.RemoveLeftovers(); }

 private:
  // Held by reference and not owned: the inner file system must outlive this one.
  FileSystem& inner_;
};

}  // namespace korvan::testing
