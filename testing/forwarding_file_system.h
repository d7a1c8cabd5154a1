// A file system that hands every call on to another one: watchers and timers
// derive from it and override only the calls they look at.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace korvan::testing {

// Keeps only a reference, so the inner file system must outlive this one. Calls go inward and do
// not come back: when an inner method uses another of its own methods, an override here does not
// see it.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}
  bool Exists(const std::string& name) override { return inner_.Exists(name); }
  std::optional<std::string> ReadAll(const std::string& name) override {
    return inner_.ReadAll(name);
  }
  // The file returned is the inner one, so reads through it pass by this class.
  std::unique_ptr<InputFile> Open(const std::string& name) override {
    return inner_.Open(name);
  }
  bool Holds(const std::string& name, std::string_view bytes) override {
    return inner_.Holds(name, bytes);
  }
  bool ReplaceWhole(const std::string& name, std::string_view bytes) override {
    return inner_.ReplaceWhole(name, bytes);
  }
  std::optional<std::string> WriteBeside(const std::string& name,
                                         std::string_view bytes) override {
    return inner_.WriteBeside(name, bytes);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return inner_.Rename(from, to);
  }
  bool Remove(const std::string& name) override { return inner_.Remove(name); }
  bool Append(const std::string& name, std::string_view bytes) override {
    return inner_.Append(name, bytes);
  }
  // Writes to the returned file are not seen here either; a subclass that watches them has to wrap
  // it.
  std::unique_ptr<OutputFile> Create(const std::string& name) override {
    return inner_.Create(name);
  }
  // No error is kept here, so a failure of a subclass's own making does not show.
  std::string LastError() const override { return inner_.LastError(); }

 private:
  FileSystem& inner_;
};

}  // namespace korvan::testing
