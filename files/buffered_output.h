// Gathers many small writes into blocks of a fixed size for an OutputFile.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace korvan {

class BufferedOutput {
 public:
  BufferedOutput(OutputFile& file, std::size_t blockBytes);
  // False once a block could not be written; nothing more goes out then.
  [[nodiscard]] bool Write(std::string_view bytes);
  // Writes what is left and closes the file, which is released even after a
  // failure. True only when every byte went out.
  [[nodiscard]] bool Close();

 private:
  OutputFile& file_;
  std::size_t blockBytes_;
  std::string pending_;
  bool failed_ = false;
};

}  // namespace korvan
