// A program on a bare pseudo-terminal for tests: no terminal answers it, so
// that what it sends before any answer can be read as it stands, byte for
// byte. The terminal type and the environment are the test's to choose.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "testing/child_process.h"

namespace korvan::testing {

class PtySession {
 public:
  // Runs `argv` in `directory` on a pseudo-terminal of 80 x 25 with
  // `environment` (NAME=value) added to a clean one of PATH and HOME, the
  // directory being its home too.
  PtySession(const std::vector<std::string>& argv, const std::string& directory,
             const std::vector<std::string>& environment);
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Reads until the output holds `text`, or `limit` has passed; all the
  // output so far.
  const std::string& ReadUntil(const std::string& text,
                               std::chrono::milliseconds limit = std::chrono::seconds(20));
  void Write(const std::string& bytes);
  const std::string& Output() const { return output_; }

 private:
  ChildProcess child_;  // killed with the session, and its terminal closed
  int master_ = -1;
  std::string output_;
};

}  // namespace korvan::testing
