#include "term/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace korvan {
namespace {

// Shared with the handlers, which may touch nothing else.
volatile std::sig_atomic_t gTerminate = 0;
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gStop = 0;
volatile std::sig_atomic_t gContinue = 0;
int gWakeRead = -1;
int gWakeWrite = -1;
char gRestoreBytes[512];
volatile std::sig_atomic_t gRestoreLength = 0;
termios gShellMode;
volatile std::sig_atomic_t gHaveShellMode = 0;

constexpr int kFlagSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT};
// Every other signal whose default action ends the program: the crashes, and
// those another program or the system may send (a kill -QUIT, a timer, a
// closed pipe, a limit of processor time or file size).
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,    SIGILL,  SIGQUIT,
                                 SIGTRAP, SIGSYS,  SIGUSR1, SIGUSR2,   SIGALRM, SIGPIPE,
                                 SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM,
#ifdef SIGPWR
                                 SIGPWR,
#endif
#ifdef SIGSTKFLT
                                 SIGSTKFLT,
#endif
#ifdef SIGIO
                                 SIGIO,
#endif
};
struct sigaction gPreviousFlag[std::size(kFlagSignals)];
// By signal number: the real-time signals end the program too.
struct sigaction gPreviousFatal[NSIG];
bool gTookFatal[NSIG];

void OnFlagSignal(int signal) {
  // The write fails with EAGAIN on a full pipe, and the interrupted code must not find its errno
  // changed.
  const int savedErrno = errno;
  switch (signal) {
    case SIGWINCH: gResize = 1; break;
    case SIGTSTP: gStop = 1; break;
    case SIGCONT: gContinue = 1; break;
    default: gTerminate = 1; break;
  }
  const char byte = 1;
  // A full pipe wakes the reader just as well, so the result does not matter.
  [[maybe_unused]] const ssize_t written = write(gWakeWrite, &byte, 1);
  errno = savedErrno;
}

// Installed with SA_RESETHAND: after it returns the signal strikes again with
// its default action, so that the program ends as the signal says.
void OnFatalSignal(int signal) {
  if (gRestoreLength > 0) {
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, gRestoreBytes, gRestoreLength);
  }
  if (gHaveShellMode) tcsetattr(STDIN_FILENO, TCSANOW, &gShellMode);
  raise(signal);
}

bool InstallHandler(int signal, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  return sigaction(signal, &action, previous) == 0;
}

// A signal the program was started with ignoring stays ignored: taking it
// over would turn it into one that ends the program.
void TakeFatal(int signal) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  gTookFatal[signal] = InstallHandler(signal, OnFatalSignal, SA_RESETHAND, &gPreviousFatal[signal]);
}

// Clears the flag before the caller acts, so a signal that arrives during that work is seen next
// time. Several arrivals before one take count as one.
bool Take(volatile std::sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

}  // namespace

bool TerminalSignals::Install(std::string* error) {
  if (gWakeRead >= 0) {
    *error = "the terminal is already in use";
    return false;
  }
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    *error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return false;
  }
  gWakeRead = fds[0];
  gWakeWrite = fds[1];
  for (volatile std::sig_atomic_t* flag : {&gTerminate, &gResize, &gStop, &gContinue}) *flag = 0;
  installed_ = true;
  for (std::size_t i = 0; i < std::size(kFlagSignals); ++i) {
    InstallHandler(kFlagSignals[i], OnFlagSignal, SA_RESTART, &gPreviousFlag[i]);
  }
  for (const int signal : kFatalSignals) TakeFatal(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) TakeFatal(signal);
  return true;
}

void TerminalSignals::Uninstall() {
  if (!installed_) return;
  installed_ = false;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (gTookFatal[signal]) sigaction(signal, &gPreviousFatal[signal], nullptr);
    gTookFatal[signal] = false;
  }
  for (std::size_t i = 0; i < std::size(kFlagSignals); ++i) {
    sigaction(kFlagSignals[i], &gPreviousFlag[i], nullptr);
  }
  gRestoreLength = 0;
  gHaveShellMode = 0;
  close(gWakeRead);
  close(gWakeWrite);
  gWakeRead = gWakeWrite = -1;
}

void TerminalSignals::SetCrashRestore(const std::string& bytes, const termios& shellMode) {
  // The handler writes nothing while this is zero; the real length goes in last. Bytes past the
  // buffer's 512 are cut off.
  gRestoreLength = 0;
  const std::size_t length = std::min(bytes.size(), sizeof gRestoreBytes);
  std::memcpy(gRestoreBytes, bytes.data(), length);
  gShellMode = shellMode;
  gHaveShellMode = 1;
  gRestoreLength = static_cast<std::sig_atomic_t>(length);
}

int TerminalSignals::WakeFd() const { return gWakeRead; }

// Drain before taking the flags: the other way round, the byte of a signal arriving in between is
// lost and its flag waits for the next wake.
void TerminalSignals::DrainWake() {
  char buffer[64];
  while (read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
}

// Reading does not clear this one: it stays true until the next Install.
bool TerminalSignals::Terminating() const { return gTerminate != 0; }

bool TerminalSignals::TakeResize() { return Take(gResize); }
bool TerminalSignals::TakeStop() { return Take(gStop); }
bool TerminalSignals::TakeContinue() { return Take(gContinue); }

}  // namespace korvan
