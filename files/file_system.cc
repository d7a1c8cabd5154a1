#include "files/file_system.h"

#include "files/ignore_failure.h"

namespace korvan {

bool FileSystem::ReplaceWhole(const std::string& name, std::string_view bytes) {
  const std::optional<std::string> written = WriteBeside(name, bytes);
  if (!written) return false;
  if (Rename(*written, name)) return true;
  // A removal that succeeds leaves the rename's reason as the last error.
  IgnoreFailure(Remove(*written), "the failure told is the rename's; a leftover harms no file");
  return false;
}

}  // namespace korvan
