/*
 * Starts programs and collects how they ended. Start does the fork and exec for both ways of
 * running one: ChildProcess, which is polled and can be stopped, and RunToEnd, which blocks until
 * the end and also measures time and memory. A child can be reaped only once, so ChildProcess
 * keeps the result in status_, and its later calls answer from there. OutputOf builds on
 * ChildProcess to put a time limit on a tool whose output goes to a temporary file.
 */
#include "testing/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace korvan::testing {
namespace {

constexpr std::chrono::milliseconds kPollInterval(50);
constexpr int kCouldNotStart = 127;

// The pointers lead into `texts`, which must stay alive and unchanged while they are used. The
// null at the end is how exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A child that exits with 3 gives 3; one ended by SIGKILL (9) gives 128 + 9 = 137, as a shell
// reports it.
int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

// Opens `path` (or /dev/null) as descriptor `target`; false when it cannot.
bool OpenAs(const std::string& path, int flags, int target) {
  const int fd = open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
  if (fd < 0) return false;
  // open takes the lowest free descriptor, which is `target` itself when that one was closed.
  // Closing it as below would undo the work.
  if (fd == target) return true;
  const bool moved = dup2(fd, target) == target;
  close(fd);
  return moved;
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void BecomeChild(const ChildOptions& options, std::vector<char*>& argv,
                              std::vector<char*>& envp, int captureEnd) {
  if (options.ownGroup) setpgid(0, 0);
  if (!options.terminal) {
    constexpr int kWrite = O_WRONLY | O_CREAT | O_TRUNC;
    bool ready = OpenAs(options.input, O_RDONLY, STDIN_FILENO);
    if (captureEnd >= 0) {
      // The copies made by dup2 lose close-on-exec, so the two streams survive exec while the
      // pipe's original descriptor does not.
      ready = ready && dup2(captureEnd, STDOUT_FILENO) >= 0 && dup2(captureEnd, STDERR_FILENO) >= 0;
    } else {
      ready = ready && OpenAs(options.output, kWrite, STDOUT_FILENO);
      // Sharing one open file gives both streams one write position; opening the file twice would
      // let them overwrite each other.
      ready = ready && (options.errors.empty() ? dup2(STDOUT_FILENO, STDERR_FILENO) >= 0
                                               : OpenAs(options.errors, kWrite, STDERR_FILENO));
    }
    if (!ready) _exit(kCouldNotStart);
  }
  if (options.descriptor3 >= 0 && dup2(options.descriptor3, 3) != 3) _exit(kCouldNotStart);
  // Comes after the files are opened, so relative names for the streams count from the caller's
  // directory, not from the child's.
  if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(kCouldNotStart);
  execvpe(argv[0], argv.data(), envp.data());
  // Reached only when exec failed. _exit skips the exit handlers and stream buffers copied from
  // the parent, which would otherwise run or be written twice.
  _exit(kCouldNotStart);
}

// Starts the child; `captureEnd` is the writing end of a pipe for its output,
// or -1.
pid_t Start(std::vector<std::string> arguments, const ChildOptions& options, int captureEnd,
            int* terminal) {
  // Everything that allocates is done before the fork: in the child, another thread's copied heap
  // lock could stay held for good.
  std::vector<std::string> environment;
  if (options.environment) {
    environment = *options.environment;
  } else {
    for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
  }
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  pid_t pid = -1;
  if (options.terminal) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(options.terminal->columns);
    size.ws_row = static_cast<unsigned short>(options.terminal->rows);
    pid = forkpty(terminal, nullptr, nullptr, &size);
  } else {
    pid = fork();
  }
  if (pid == 0) BecomeChild(options, argv, envp, captureEnd);
  // Only a failed fork throws. A program that is not found is noticed in the child and shows up as
  // status 127.
  if (pid < 0) throw std::runtime_error("cannot start " + arguments.at(0));
  return pid;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options)
    : group_(options.ownGroup) {
  pid_ = Start(arguments, options, -1, &terminal_);
}

ChildProcess::~ChildProcess() {
  if (!Exited()) {
    // A negative number addresses the whole process group. Exited() has just found the child not
    // yet reaped, so its number cannot have passed to another process.
    kill(group_ ? -pid_ : pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (terminal_ >= 0) close(terminal_);
}

bool ChildProcess::Exited() {
  // Once the child is reaped its number may be reused, so the kept status answers and waitpid is
  // not asked again.
  if (status_ || pid_ <= 0) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  status_ = StatusOf(status);
  return true;
}

bool ChildProcess::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    if (done()) return true;
    // The child may have made `done` true after the check above and then ended, so it is asked one
    // last time.
    if (Exited()) return done();
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
  // When the limit passes first, status_ is still empty and the answer is nullopt; the child keeps
  // running.
  WaitUntil([this] { return Exited(); }, limit);
  return status_;
}

void ChildProcess::Stop(int signal) {
  if (Exited()) return;
  kill(group_ ? -pid_ : pid_, signal);
  int status = 0;
  // This wait has no limit, so `signal` has to be one that ends the child.
  if (waitpid(pid_, &status, 0) == pid_) status_ = StatusOf(status);
}

Ended RunToEnd(const std::vector<std::string>& arguments, const ChildOptions& options) {
  int pipeEnds[2] = {-1, -1};
  // Close-on-exec: a server the child leaves behind (tmux) must not hold the pipe.
  if (options.captureOutput && pipe2(pipeEnds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  const auto start = std::chrono::steady_clock::now();
  int terminal = -1;
  const pid_t pid = Start(arguments, options, pipeEnds[1], &terminal);
  Ended ended;
  if (options.captureOutput) {
    // While the parent holds a writing end, read would never report the end of the output.
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t got = 0;
    // Reads to the end before waiting: a child that has filled the pipe blocks until someone
    // reads, and would never exit.
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
      if (got > 0) ended.output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
  }
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (terminal >= 0) close(terminal);
  constexpr double kKbPerMb = 1024;
  ended.status = StatusOf(status);
  ended.milliseconds = took.count();
  // Linux gives ru_maxrss in kilobytes, so 51200 becomes 50 MB.
  ended.peakResidentMb = static_cast<double>(usage.ru_maxrss) / kKbPerMb;
  return ended;
}

std::optional<std::string> OutputOf(const std::vector<std::string>& arguments,
                                    const std::string& directory, std::chrono::milliseconds limit) {
  char pattern[] = "/tmp/korvan-output-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) return std::nullopt;
  close(fd);
  std::optional<int> status;
  {
    // The inner block ends the child before the file is read: on a timeout the destructor kills
    // its group, and the empty status then counts as failure.
    ChildProcess child(arguments, {.directory = directory, .output = pattern, .ownGroup = true});
    status = child.WaitForExit(limit);
  }
  std::string output = FileBytes(pattern);
  unlink(pattern);
  if (status != 0) return std::nullopt;
  return output;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& dropped,
                                         const std::vector<std::string>& added) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool keep = true;
    // Matches at position 0 only, on the bare text: "LANG" also drops "LANGUAGE=en", while "LANG="
    // drops just that one variable.
    for (const std::string& prefix : dropped) keep = keep && text.rfind(prefix, 0) != 0;
    if (keep) environment.push_back(text);
  }
  environment.insert(environment.end(), added.begin(), added.end());
  return environment;
}

std::string FileBytes(const std::filesystem::path& path) {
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

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Inside single quotes sh has no escape, so the quote is closed, an escaped one added and a
      // new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace korvan::testing
