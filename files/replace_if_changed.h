// A file written whole only when its bytes change: a rewrite that would end
// with the same bytes costs a wait for the disk and nothing else.
#pragma once

#include <string>
#include <string_view>

#include "files/file_system.h"

namespace korvan {

// Succeeds when the file holds `bytes` afterwards: it already did, or the
// whole-file replace wrote them.
inline FileStatus ReplaceIfChanged(FileSystem& files, const std::string& name,
                                   std::string_view bytes) {
  if (files.Exists(name) && files.Holds(name, bytes)) return Succeeded();
  return files.ReplaceWhole(name, bytes);
}

}  // namespace korvan
