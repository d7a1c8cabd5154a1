// Several files replaced as one step that either finishes or changes nothing:
// every new file is written beside its target first, and only when all are
// written are they put in place, one rename each.
#pragma once

#include <string>
#include <vector>

#include "files/file_system.h"

namespace korvan {

struct NewFile {
  std::string name;
  std::string bytes;
};

struct ReplacedTogether {
  enum class Step { kDone, kWrite, kRename };
  Step failedAt = Step::kDone;
  std::string failedFile;  // the file whose write or rename failed
  std::string reason;
  // In the order given; a file that already held its bytes counts as
  // replaced. Only a failed rename leaves both lists non-empty.
  std::vector<std::string> replaced;
  std::vector<std::string> notReplaced;
};

// Writes every file beside its target, in order; if any write fails, removes
// what was written and leaves every file as it was. Then renames each into
// place in order, stopping at a rename that fails and removing the new files
// not yet in place. A file that already holds its bytes is left alone.
ReplacedTogether ReplaceTogether(FileSystem& files, const std::vector<NewFile>& newFiles);

}  // namespace korvan
