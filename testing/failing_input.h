// An input whose first read hands out some bytes and whose next read fails:
// a file that stops being readable part way, as a pulled disk or a network
// folder does.
#pragma once

#include <string>
#include <utility>

#include "files/file_system.h"

namespace korvan {

class FailingInput final : public InputFile {
 public:
  explicit FailingInput(std::string first) : first_(std::move(first)) {}
  FileStatus Read(std::string& piece) override {
    piece = reads_++ == 0 ? first_ : "";
    if (reads_ == 1) return Succeeded();
    return FileError{"Input/output error"};
  }

 private:
  std::string first_;
  int reads_ = 0;
};

}  // namespace korvan
