/*
 * Starts a program on a pseudo-terminal and talks to it through the master side. Write sends bytes
 * in, and ReadUntil gathers what comes back in one growing buffer. Nothing is read between calls
 * to ReadUntil.
 */
#include "tests/terminal/pty_session.h"

#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace korvan::testing {

namespace {

// Nothing is inherited from the test's own environment, so TERM is unset unless `added` names it.
std::vector<std::string> CleanEnvironment(const std::string& home,
                                          const std::vector<std::string>& added) {
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=" + home};
  environment.insert(environment.end(), added.begin(), added.end());
  return environment;
}

}  // namespace

// master_ is taken from child_, which must therefore stay declared before it.
PtySession::PtySession(const std::vector<std::string>& argv, const std::string& directory,
                       const std::vector<std::string>& environment)
    : child_(argv, {.directory = directory,
                    .environment = CleanEnvironment(directory, environment),
                    .terminal = TerminalSize{80, 25}}),
      master_(child_.Terminal()) {
  if (!child_.Started()) throw std::runtime_error("cannot start " + argv.front());
}

// Text received earlier counts too and returns at once. A timeout and the end of the output return
// the same way, so the caller has to search the result.
const std::string& PtySession::ReadUntil(const std::string& text,
                                         std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (output_.find(text) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd in{master_, POLLIN, 0};
    if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) break;
    output_.append(buffer, static_cast<std::size_t>(count));
  }
  return output_;
}

void PtySession::Write(const std::string& bytes) {
  if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot write to the pseudo-terminal");
  }
}

}  // namespace korvan::testing
