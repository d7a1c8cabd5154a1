/*
 * Fills pending_ up to blockBytes_ and hands it to the file whole; only Close sends a shorter
 * block. A failed write sets failed_ for good, and later writes are refused.
 */
#include "files/buffered_output.h"

#include <algorithm>

namespace korvan {

BufferedOutput::BufferedOutput(OutputFile& file, std::size_t blockBytes)
    : file_(file), blockBytes_(blockBytes) {
  pending_.reserve(blockBytes_);
}

bool BufferedOutput::Write(std::string_view bytes) {
  if (failed_) return false;
  while (!bytes.empty()) {
    const std::size_t room = blockBytes_ - pending_.size();
    pending_.append(bytes.substr(0, room));
    bytes.remove_prefix(std::min(room, bytes.size()));
    if (pending_.size() < blockBytes_) break;
    if (!file_.Write(pending_)) {
      failed_ = true;
      return false;
    }
    pending_.clear();
  }
  return true;
}

bool BufferedOutput::Close() {
  if (!failed_ && !pending_.empty()) failed_ = !file_.Write(pending_);
  pending_.clear();
  // Called whatever failed before, so the file is closed in any case.
  const bool closed = file_.Close();
  return closed && !failed_;
}

}  // namespace korvan
