/*
 * Bytes pass from poll through read into the decoder, where the caller collects keys and reports
 * after Wait returns.
 */
#include "term/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "pc/system_clock.h"

namespace korvan {

TerminalKeyboard::TerminalKeyboard(bool utf8, std::vector<Key> altKeys)
    : utf8_(utf8), altKeys_(std::move(altKeys)), decoder_(utf8_, altKeys_) {}

// Only the decoder starts afresh; gone_ keeps its value.
void TerminalKeyboard::Restart() { decoder_ = KeyDecoder(utf8_, altKeys_); }

bool TerminalKeyboard::Wait(int waitMs, TerminalSignals& signals) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals.WakeFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, waitMs);
  if (ready <= 0) return ready < 0;  // a signal broke the wait
  if (fds[1].revents != 0) signals.DrainWake();
  // Input is tested before hang-up, so bytes still queued when the terminal goes are decoded
  // first.
  if (fds[0].revents & POLLIN) {
    ReadBytes();
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    gone_ = true;
  }
  return true;
}

void TerminalKeyboard::ReadBytes() {
  unsigned char buffer[256];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  // EINTR and EAGAIN leave gone_ unset, so a later Wait simply tries again.
  if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
    // End of input: a hung-up terminal would otherwise wake every poll.
    gone_ = true;
    return;
  }
  const std::int64_t now = SteadyMilliseconds();
  for (ssize_t i = 0; i < count; ++i) decoder_.Feed(buffer[i], now);
}

}  // namespace korvan
