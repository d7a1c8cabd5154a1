/*
 * Bytes go straight to the descriptor, resuming after partial writes.
 */
#include "term/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace korvan {

void WriteToTerminal(const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
    } else if (count < 0 && errno == EAGAIN) {
      // A full non-blocking descriptor is waited on here, without spinning.
      pollfd ready = {STDOUT_FILENO, POLLOUT, 0};
      poll(&ready, 1, -1);
    } else if (count == 0 || errno != EINTR) {
      return;
    }
  }
}

std::string BlankWindow(int rows) {
  std::string bytes;
  // Counting down ends on row 1: two rows give ESC[2H, ESC[K, ESC[1H, ESC[K.
  for (int row = rows; row >= 1; --row) bytes += "\x1b[" + std::to_string(row) + "H\x1b[K";
  return bytes;
}

}  // namespace korvan
