#include "tests/terminal/xterm_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace korvan::testing {
namespace {

constexpr std::chrono::milliseconds kPollInterval(50);

// The test's environment without what would change the X programs' own
// defaults (a display, resources, a locale, a terminal type), and with `extra`.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  return EnvironmentWith({"DISPLAY=", "TERM=", "LANG=", "LC_", "XENVIRONMENT=", "XAPPLRESDIR=",
                          "XUSERFILESEARCHPATH=", "TMUX=", "HOME=", "XDG_"},
                         extra);
}

// Runs a program to its end; its output, and whether it exited with 0.
bool Run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
         std::string* output) {
  const Ended ended = RunToEnd(argv, {.environment = env, .captureOutput = true});
  if (output != nullptr) *output = ended.output;
  return ended.status == 0;
}

// The display number Xvfb writes on descriptor 3 once it takes clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto end = std::chrono::steady_clock::now() + XtermSession::kPatience;
  // Only the newline shows that the number is whole, since "1" could be the start of "10". Without
  // it, a timeout or an early end of the pipe becomes the exception below.
  while (number.empty() || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    pollfd in{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) <= 0) break;
    char c;
    if (read(fd, &c, 1) != 1) break;
    number += c;
  }
  if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not start");
  number.pop_back();
  return number;
}

}  // namespace

bool XtermSession::Available(const Emulator& emulator) {
  std::string check = "command -v import && command -v " + emulator.program;
  std::vector<std::string> needs = emulator.alsoNeeds;
  if (!emulator.windowManager.empty()) needs.push_back(emulator.windowManager);
  for (const std::string& program : needs) check += " && command -v " + program;
  return Run({"sh", "-c", check}, Environment({}), nullptr);
}

XtermSession::XtermSession(const std::string& shellCommand, int columns, int rows)
    : XtermSession(Emulator{}, shellCommand, columns, rows) {}

XtermSession::XtermSession(const Emulator& emulator, const std::string& shellCommand, int columns,
                           int rows) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // Above 3, so that handing it on as 3 always makes a new descriptor.
  const int writeEnd = fcntl(ready[1], F_DUPFD_CLOEXEC, 10);
  close(ready[1]);
  xvfb_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset",
                               "-screen", "0", "1024x768x24"},
      ChildOptions{.environment = Environment({}), .descriptor3 = writeEnd});
  close(writeEnd);
  try {
    display_ = ":" + ReadDisplayNumber(ready[0]);
  } catch (...) {
    close(ready[0]);
    throw;
  }
  close(ready[0]);
  const std::string home = home_.path().string();
  std::vector<std::string> environment = {"DISPLAY=" + display_, "LANG=C.UTF-8",
                                          "LC_ALL=C.UTF-8", "HOME=" + home};
  for (const std::string variable :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
    const std::string dir = home + "/" + variable;
    mkdir(dir.c_str(), 0700);
    environment.push_back(variable + "=" + dir);
  }
  std::vector<std::string> argv = {emulator.program};
  argv.insert(argv.end(), emulator.options.begin(), emulator.options.end());
  if (columns > 0 && rows > 0) {
    argv.push_back(emulator.sizeOption);
    argv.push_back(std::to_string(columns) + "x" + std::to_string(rows));
  }
  if (!emulator.executeOption.empty()) argv.push_back(emulator.executeOption);
  if (emulator.commandAsOneString) {
    argv.push_back("sh -c " + ShellQuote(shellCommand));
  } else {
    argv.insert(argv.end(), {"sh", "-c", shellCommand});
  }
  // In a group of its own, so that what it starts (dbus-run-session's bus)
  // ends with it.
  const auto startXterm = [&] {
    return std::make_unique<ChildProcess>(
        argv, ChildOptions{.environment = Environment(environment), .ownGroup = true});
  };
  xterm_ = startXterm();
  int starts = 1;
  const bool found = WaitUntil([&] {
    // Now and then the display refuses the first connection after its start:
    // xterm ends at once, before it ran the command, and is started again.
    if (xterm_ && xterm_->Exited()) {
      xterm_ = starts++ < 3 ? startXterm() : nullptr;
      return false;
    }
    std::string ids;
    if (!Run({"xdotool", "search", "--onlyvisible", "--class", emulator.windowClass},
             Environment({"DISPLAY=" + display_}), &ids)) {
      return false;
    }
    window_ = ids.substr(0, ids.find('\n'));
    return !window_.empty();
  });
  if (!found) throw std::runtime_error("the xterm window did not show");
  // Started after the window is there, it takes the window as it stands:
  // one started before would have the user place each new window by hand.
  if (!emulator.windowManager.empty()) {
    windowManager_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{emulator.windowManager},
        ChildOptions{.environment = Environment(environment)});
  }
  // There is no window manager to give the window the keyboard.
  const bool focused = WaitUntil([&] {
    std::string focus;
    const std::vector<std::string> env = Environment({"DISPLAY=" + display_});
    return Run({"xdotool", "windowfocus", window_}, env, nullptr) &&
           Run({"xdotool", "getwindowfocus"}, env, &focus) && focus == window_ + "\n";
  });
  if (!focused) throw std::runtime_error("the xterm window did not take the keyboard");
}

XtermSession::~XtermSession() {
  if (xterm_) xterm_->Stop(SIGTERM);
  if (windowManager_) windowManager_->Stop(SIGTERM);
  xvfb_->Stop(SIGTERM);
}

void XtermSession::Keys(const std::string& names) {
  std::vector<std::string> args = {"key", "--delay", "20"};
  for (std::size_t at = 0; at < names.size();) {
    // For the last name find gives npos, which min turns into the length. "alt+r space" is cut at
    // 5 and at 11, and repeated blanks add no empty name.
    const std::size_t end = std::min(names.find(' ', at), names.size());
    if (end > at) args.push_back(names.substr(at, end - at));
    at = end + 1;
  }
  Xdotool(args);
}

void XtermSession::Type(const std::string& text) { Xdotool({"type", "--delay", "20", text}); }

void XtermSession::Screenshot(const std::string& path) {
  if (!Run({"import", "-window", window_, path}, Environment({"DISPLAY=" + display_}), nullptr)) {
    throw std::runtime_error("cannot take a screenshot of the window");
  }
}

void XtermSession::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  // Success means that xdotool has sent its keys, not that the program has handled them, so a
  // caller still has to wait for the effect.
  if (!Run(argv, Environment({"DISPLAY=" + display_}), nullptr)) {
    throw std::runtime_error("xdotool " + args.at(0) + " failed");
  }
}

bool XtermSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // No session state is used here, so the constructor can wait before a window exists and tests
  // can wait for files. The limit is checked only between tries, and a slow condition can run past
  // it.
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace korvan::testing
