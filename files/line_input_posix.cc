#include <signal.h>
#include <unistd.h>

#include "files/line_input.h"

namespace korvan {
namespace {

volatile sig_atomic_t endRequested = 0;

void RequestEnd(int) { endRequested = 1; }

// Without SA_RESTART, so that a read waiting for a line returns at once.
void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

StandardInput::StandardInput() {
  for (int signal : kEndingSignals) Handle(signal, RequestEnd);
}

StandardInput::~StandardInput() {
  for (int signal : kEndingSignals) Handle(signal, SIG_DFL);
}

bool StandardInput::EndRequested() { return endRequested != 0; }

bool StandardInput::IsTerminal() const { return isatty(STDIN_FILENO) == 1; }

}  // namespace korvan
