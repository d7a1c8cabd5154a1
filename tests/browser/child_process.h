// Programs the browser test starts: KORVAN itself, Chromium and the PDF tools,
// each in a directory of its own with its output kept for failure messages.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvan::testing {

class ChildProcess {
 public:
  // Starts `arguments` (the program first, found on PATH) in `directory`,
  // its standard output and error going to `logFile`, standard input empty.
  ChildProcess(const std::vector<std::string>& arguments, const std::string& directory,
               const std::string& logFile);
  // A child still running then is ended, with everything it started.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Polls every 50 ms until `done` holds or the child has exited, whichever
  // comes first, at most `limit`. Answers whether `done` held.
  bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // The exit status once the child has ended, waiting at most `limit`.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);

 private:
  bool Exited();

  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a short tool to its end and answers what it printed; nothing when it
// could not run or did not end with status 0 within `limit`.
std::optional<std::string> OutputOf(const std::vector<std::string>& arguments,
                                    const std::string& directory,
                                    std::chrono::milliseconds limit = std::chrono::seconds(60));

// The file's bytes, or "" when there is none.
std::string FileBytes(const std::string& path);
// The full path of `program` on PATH, if it is there.
std::optional<std::string> FindOnPath(const std::string& program);

}  // namespace korvan::testing
