// The files of another file system, with a count of the whole-file replaces
// that reach them: for tests of what is written and what is left alone.
#pragma once

#include <string>
#include <string_view>

#include "testing/forwarding_file_system.h"

namespace korvan::testing {

class CountingFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  FileStatus ReplaceWhole(const std::string& name, std::string_view bytes) override {
    ++replacements;
    return ForwardingFileSystem::ReplaceWhole(name, bytes);
  }
  int replacements = 0;
};

}  // namespace korvan::testing
