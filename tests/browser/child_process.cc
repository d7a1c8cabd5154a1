/*
 * Runs external programs by fork and exec and watches them by polling. The constructor starts the
 * child, and Exited() reaps it without blocking and keeps its status. WaitUntil() and
 * WaitForExit() loop on that, and the destructor kills what still runs. OutputOf() puts these
 * together for one short tool, with a log file carrying the output.
 */
#include "tests/browser/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace korvan::testing {
namespace {

constexpr std::chrono::milliseconds kPollInterval(50);

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::string& directory, const std::string& logFile) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ != 0) return;
  // The child: a process group of its own, so that everything it starts
  // can be ended together.
  setpgid(0, 0);
  const int in = open("/dev/null", O_RDONLY);
  // Opened before chdir, so a relative logFile is resolved against the parent's directory.
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || log < 0 || chdir(directory.c_str()) != 0) _exit(126);
  dup2(in, STDIN_FILENO);
  dup2(log, STDOUT_FILENO);
  dup2(log, STDERR_FILENO);
  execvp(argv[0], argv.data());
  // Reached only when execvp fails; the parent sees 127, or 126 when the setup above failed.
  _exit(127);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !Exited()) {
    kill(-pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

bool ChildProcess::Exited() {
  if (status_) return true;
  int status = 0;
  // A failed fork counts as exited, though status_ stays empty.
  if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return pid_ <= 0;
  // Kept because a child can be reaped only once. Death by signal 9 gives 128 + 9 = 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool ChildProcess::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (done()) return true;
    // Asked again, since the child may have met the condition after the check above and then
    // ended.
    if (Exited()) return done();
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  WaitUntil([this] { return Exited(); }, limit);
  return status_;
}

std::optional<std::string> OutputOf(const std::vector<std::string>& arguments,
                                    const std::string& directory, std::chrono::milliseconds limit) {
  const std::string log = directory + "/.output-of-" + std::to_string(getpid());
  std::optional<int> status;
  {
    ChildProcess child(arguments, directory, log);
    status = child.WaitForExit(limit);
  }
  std::string output = FileBytes(log);
  std::filesystem::remove(log);
  // An empty status, as after a timeout, also differs from 0.
  if (status != 0) return std::nullopt;
  return output;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::string> FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path ? path : "");
  std::string directory;
  while (std::getline(directories, directory, ':')) {
    const std::string candidate = directory + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace korvan::testing
