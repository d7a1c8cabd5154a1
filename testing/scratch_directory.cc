#include "testing/scratch_directory.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace korvan {

ScratchDirectory::ScratchDirectory() {
  // A name nobody holds yet: create_directory makes it only when it is new.
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "korvan-scratch-%08x", static_cast<unsigned>(entropy()));
    std::error_code error;
    if (std::filesystem::create_directory(base / name, error)) {
      path_ = base / name;
      return;
    }
    if (error) throw std::system_error(error, "create_directory " + (base / name).string());
  }
  throw std::system_error(std::make_error_code(std::errc::file_exists),
                          "no fresh name in " + base.string());
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream(path_ / name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace korvan
