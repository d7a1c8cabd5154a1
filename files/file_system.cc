/*
 * Builds opening and whole-file replacement from the virtual steps a concrete file system
 * supplies, passing on the first failure's reason.
 */
#include "files/file_system.h"

#include "files/ignore_failure.h"

namespace korvan {

FileResult<std::unique_ptr<InputFile>> FileSystem::Open(const std::string& name) {
  FileResult<std::string> bytes = ReadAll(name);
  if (!bytes) return bytes.Error();
  // Converted to the base pointer here, since a return allows only one implicit user-defined
  // conversion, the one into FileResult.
  return std::unique_ptr<InputFile>(std::make_unique<TextInput>(std::move(*bytes)));
}

FileStatus FileSystem::ReplaceWhole(const std::string& name, std::string_view bytes) {
  const FileResult<std::string> written = WriteBeside(name, bytes);
  if (!written) return written.Error();
  const FileStatus renamed = Rename(*written, name);
  if (!renamed) {
    // `renamed` keeps its own reason, whatever Remove answers.
    IgnoreFailure(Remove(*written).Ok(), "the failure told is the rename's; a leftover harms no file");
  }
  return renamed;
}

FileResult<std::unique_ptr<FileLock>> FileSystem::Lock(const std::string& /*name*/) {
  // A plain FileLock holds nothing, so two callers can have one at once.
  return std::make_unique<FileLock>();
}

}  // namespace korvan
