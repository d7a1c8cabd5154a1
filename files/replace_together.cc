/*
 * Replaces a group of files in two passes joined by one list, whose entry i belongs to
 * newFiles[i]. The first pass touches no target, so deleting the new files undoes it; the second
 * renames, and a rename once done is not taken back.
 */
#include "files/replace_together.h"

#include <optional>

#include "files/ignore_failure.h"

namespace korvan {
namespace {

// The files written beside their targets so far, in order; an entry without
// a name is a file left alone because it held its bytes already.
using Written = std::vector<std::optional<std::string>>;

// Starts at 0 after a failed write, and at the failed index after a failed rename, since earlier
// entries have already moved to their targets.
void RemoveFrom(FileSystem& files, const Written& written, std::size_t first) {
  for (std::size_t i = first; i < written.size(); ++i) {
    if (written[i]) {
      IgnoreFailure(files.Remove(*written[i]).Ok(),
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
      // The empty entry keeps the indices of both lists in step.
      written.emplace_back();
      continue;
    }
    const FileResult<std::string> beside = files.WriteBeside(file.name, file.bytes);
    if (!beside) {
      outcome = {ReplacedTogether::Step::kWrite, file.name, beside.Reason(), {}, {}};
      RemoveFrom(files, written, 0);
      for (const NewFile& untouched : newFiles) outcome.notReplaced.push_back(untouched.name);
      return outcome;
    }
    written.emplace_back(*beside);
  }
  for (std::size_t i = 0; i < newFiles.size(); ++i) {
    // After one failure nothing more is due. If the second of three renames fails, the first file
    // is listed as replaced and the other two as not.
    const bool due = outcome.failedAt == ReplacedTogether::Step::kDone && written[i];
    const FileStatus renamed = due ? files.Rename(*written[i], newFiles[i].name) : Succeeded();
    if (!renamed) {
      outcome.failedAt = ReplacedTogether::Step::kRename;
      outcome.failedFile = newFiles[i].name;
      outcome.reason = renamed.Reason();
      RemoveFrom(files, written, i);
    }
    (outcome.failedAt == ReplacedTogether::Step::kDone ? outcome.replaced : outcome.notReplaced)
        .push_back(newFiles[i].name);
  }
  return outcome;
}

}  // namespace korvan
