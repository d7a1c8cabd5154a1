// A file step that failed, kept for the line that tells the user:
// "KORVSET.TXT could not be written: No space left on device".
#pragma once

#include <string>

namespace korvan {

struct FileFailure {
  enum class Step { kRead, kWrite };
  std::string fileName;
  std::string reason;
  Step step = Step::kWrite;
};

inline std::string FailureText(const FileFailure& failure) {
  return failure.fileName +
         (failure.step == FileFailure::Step::kRead ? " could not be read: " : " could not be written: ") +
         failure.reason;
}

}  // namespace korvan
