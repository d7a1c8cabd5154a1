/*
 * Starts a program on its own pseudo-terminal and gathers what it prints in one growing buffer.
 * The constructor forks and keeps the master end, which ReadUntil and Write share. Output is taken
 * in only while ReadUntil runs, so output_ can lag behind what the program has sent.
 */
#include "tests/terminal/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace korvan::testing {

PtySession::PtySession(const std::vector<std::string>& argv, const std::string& directory,
                       const std::vector<std::string>& environment) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=/nonexistent"};
  env.insert(env.end(), environment.begin(), environment.end());
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  child_ = forkpty(&master_, nullptr, nullptr, &size);
  if (child_ < 0) throw std::runtime_error("forkpty failed");
  // The child must not return into the test, so it either becomes the program or leaves with 127.
  // execve searches no PATH: argv[0] has to be a path.
  if (child_ == 0) {
    std::vector<char*> args, envp;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    if (chdir(directory.c_str()) == 0) execve(args[0], args.data(), envp.data());
    _exit(127);
  }
}

PtySession::~PtySession() {
  if (child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

const std::string& PtySession::ReadUntil(const std::string& text,
                                         std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The whole buffer is searched, so text from an earlier call is found without reading. A
  // timeout, a closed terminal and a failed read all end the loop quietly, and the caller has to
  // look in the result.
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
