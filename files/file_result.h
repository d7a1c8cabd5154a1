// What a step on a file answers: its value, or why it failed in the system's
// words ("No space left on device"). The reason travels with the call, so
// that a file object never reaches back into the file system that made it
// and two failures far apart never overwrite each other's reason.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace korvan {

struct FileError {
  std::string reason;
  // A folder, a FIFO or a device stands where a file belongs: no later try
  // will do better until the user moves it.
  bool notAFile = false;
};

// The value of a step that has nothing to hand back.
struct Done {};

template <typename T>
class [[nodiscard]] FileResult {
 public:
  using value_type = T;
  FileResult(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
  FileResult(FileError error) : value_(std::move(error)) {}  // NOLINT: so is a failure

  bool Ok() const { return value_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& operator*() { return std::get<0>(value_); }
  const T& operator*() const { return std::get<0>(value_); }
  T* operator->() { return &std::get<0>(value_); }
  const T* operator->() const { return &std::get<0>(value_); }
  // Only on a failure.
  const std::string& Reason() const { return std::get<1>(value_).reason; }
  FileError Error() const { return std::get<1>(value_); }

  friend bool operator==(const FileResult& result, const T& value) {
    return result.Ok() && *result == value;
  }

 private:
  std::variant<T, FileError> value_;
};

using FileStatus = FileResult<Done>;

inline FileStatus Succeeded() { return Done{}; }

}  // namespace korvan
