/*
 * Makes a directory under a random name and deletes the whole tree when the object goes. A
 * constructor that throws has made no directory, and the destructor does not run then.
 */
#include "testing/scratch_directory.h"

#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

namespace korvan {

ScratchDirectory::ScratchDirectory() : ScratchDirectory(std::filesystem::temp_directory_path()) {}

ScratchDirectory::ScratchDirectory(const std::filesystem::path& parent) {
  // A name nobody holds yet: create_directory makes it only when it is new.
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "korvan-scratch-%08x", static_cast<unsigned>(entropy()));
    std::error_code error;
    // False without an error means that the name is already taken, so the loop draws another; a
    // real error would only repeat and is thrown at once.
    if (std::filesystem::create_directory(parent / name, error)) {
      path_ = parent / name;
      return;
    }
    if (error) throw std::system_error(error, "create_directory " + (parent / name).string());
  }
  throw std::system_error(std::make_error_code(std::errc::file_exists),
                          "no fresh name in " + parent.string());
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code remove_all reports a failed deletion here instead of throwing out of a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::Write(const std::string& name, std::string_view bytes) const {
  std::ofstream(path_ / name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::filesystem::path> InMemoryDirectory() {
#if defined(__linux__)
  const std::filesystem::path candidate = "/dev/shm";
  struct statfs info;
  // The path alone proves nothing about where its files live, so the file system's type is checked
  // too.
  if (::statfs(candidate.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC) return candidate;
#endif
  return std::nullopt;
}

}  // namespace korvan
