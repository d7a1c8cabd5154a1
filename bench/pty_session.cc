/*
 * Drives a child program through the master side of its pseudo-terminal. Keys are written straight
 * to it, and every read goes through ReadInto, which waits for one chunk or a deadline and says
 * which came. The public readers differ only in how they choose that deadline and when they stop.
 * Once ReadInto has seen the end it sets closed_, and later reads return at once.
 */
#include "bench/pty_session.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace korvan {

// child_ is declared before master_, so the child exists by the time its terminal is asked for;
// swapping the members would break that.
PtySession::PtySession(const std::string& program, const std::string& directory)
    : child_({program}, {.directory = directory,
                         .environment = std::vector<std::string>{"TERM=xterm-256color",
                                                                 "LANG=C.UTF-8"},
                         .terminal = testing::TerminalSize{80, 25}}),
      master_(child_.Terminal()) {}

PtySession::~PtySession() {
  // kill takes zero and negative numbers as groups of processes, so no signal goes out unless a
  // child started.
  if (!child_.Started()) return;
  kill(child_.Pid(), SIGTERM);
  // The exit path writes its last screen; reading it lets the program end.
  std::string ignored;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
  while (ReadInto(ignored, deadline) == Arrival::kBytes) ignored.clear();
  // A program still running then is killed as its ChildProcess goes.
}

void PtySession::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // An error other than an interruption drops the rest of the keys silently; the caller learns
    // of it from the missing answer.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool PtySession::WaitForText(std::string_view text, Milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  // Text is gathered across reads because the marker may arrive in two pieces. Whatever came with
  // or before it is dropped on return, so a later read does not see it. An empty `text` succeeds
  // without reading.
  std::string seen;
  while (seen.find(text) == std::string::npos) {
    if (ReadInto(seen, deadline) != Arrival::kBytes) return false;
  }
  return true;
}

PtySession::Output PtySession::ReadUntilQuiet(Milliseconds quiet, Milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  Output output;
  // Silence is counted from the call, so a program that writes nothing settles after `quiet` with
  // empty bytes.
  output.lastByte = Clock::now();
  for (;;) {
    const Clock::time_point quietEnd = output.lastByte + quiet;
    const Arrival arrival = ReadInto(output.bytes, std::min(quietEnd, end));
    if (arrival != Arrival::kBytes) {
      // A limit that cuts the silence short does not count: with 300 ms of quiet and a limit of
      // 20,000 ms, a last byte at 19,900 ms leaves this false.
      output.settled = arrival == Arrival::kTimeout && quietEnd <= end;
      return output;
    }
    output.lastByte = Clock::now();
  }
}

PtySession::Output PtySession::ReadFor(Milliseconds span) {
  const Clock::time_point end = Clock::now() + span;
  Output output;
  output.lastByte = Clock::now();
  Arrival arrival;
  while ((arrival = ReadInto(output.bytes, end)) == Arrival::kBytes) {
    output.lastByte = Clock::now();
  }
  output.settled = arrival == Arrival::kTimeout;
  return output;
}

PtySession::Arrival PtySession::ReadInto(std::string& bytes, Clock::time_point deadline) {
  if (closed_ || master_ < 0) return Arrival::kClosed;
  for (;;) {
    // Rounded up, since 0.4 ms cut to 0 would make poll return at once and report a timeout too
    // early.
    const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now()).count();
    pollfd ready{master_, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::max<decltype(left)>(left, 0)));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) return Arrival::kTimeout;
    char buffer[4096];
    const ssize_t got = polled < 0 ? -1 : read(master_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Once the program has closed its side, Linux answers EIO.
    if (got <= 0) {
      closed_ = true;
      return Arrival::kClosed;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    return Arrival::kBytes;
  }
}

}  // namespace korvan
