/*
 * Works in two passes over the list, first writing, then renaming. `written` runs parallel to
 * newFiles, index by index, and outcome.failedAt carries the first failure through the second
 * pass.
 */
#include "files/replace_together.h"

#include <optional>

#include "files/ignore_failure.h"

namespace korvan {
namespace {

// The files written beside their targets so far, in order; an entry without
// a name is a file left alone because it held its bytes already.
using Written = std::vector<std::optional<std::string>>;

// `first` is 0 after a failed write and the failing index after a failed rename; entries before
// that index are already in place under their real names.
void RemoveFrom(FileSystem& files, const Written& written, std::size_t first) {
  for (std::size_t i = first; i < written.size(); ++i) {
    if (written[i]) {
      IgnoreFailure(files.Remove(*written[i]),
                    "the failure told is the one before; a leftover beside a file harms none");
    }
  }
}

}  // namespace

ReplacedTogether ReplaceTogether(FileSystem& files, const std::vector<NewFile>& newFiles) {
  ReplacedTogether outcome;
  Written written;
  for (const NewFile& file : newFiles) {
    if (files.Exists(file.name) && files.Holds(file.name, file.bytes)) {
      written.emplace_back();
      continue;
    }
    written.push_back(files.WriteBeside(file.name, file.bytes));
    if (!written.back()) {
      // The reason is fetched before RemoveFrom, whose own calls could change LastError.
      outcome = {ReplacedTogether::Step::kWrite, file.name, files.LastError(), {}, {}};
      RemoveFrom(files, written, 0);
      for (const NewFile& untouched : newFiles) outcome.notReplaced.push_back(untouched.name);
      return outcome;
    }
  }
  for (std::size_t i = 0; i < newFiles.size(); ++i) {
    // After a failure no more renames run, but the loop goes on to sort the names: if B fails
    // among A, B and C, A is replaced, B and C are not.
    if (outcome.failedAt == ReplacedTogether::Step::kDone && written[i] &&
        !files.Rename(*written[i], newFiles[i].name)) {
      outcome.failedAt = ReplacedTogether::Step::kRename;
      outcome.failedFile = newFiles[i].name;
      outcome.reason = files.LastError();
      RemoveFrom(files, written, i);
    }
    (outcome.failedAt == ReplacedTogether::Step::kDone ? outcome.replaced : outcome.notReplaced)
        .push_back(newFiles[i].name);
  }
  return outcome;
}

}  // namespace korvan
