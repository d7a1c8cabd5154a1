// A program in a stock xterm on a virtual X display, for tests: Xvfb and
// xterm with their default resources and a UTF-8 locale, keys sent through
// the X server as a person types them (xdotool). The screen is not read
// back; tests watch the files the program and its shell write.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/child_process.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {

// A terminal emulator the rig can start: its program, the option before the
// size ("-geometry" or "-g") and the window class xdotool finds it by; the
// options it starts with, and the one before the command to run ("-e",
// or "" where the command simply follows).
struct Emulator {
  std::string program = "xterm";
  std::string sizeOption = "-geometry";
  std::string windowClass = "xterm";
  std::vector<std::string> options = {};
  std::string executeOption = "-e";
  // Programs it needs besides its own (the one a wrapper starts).
  std::vector<std::string> alsoNeeds = {};
  // Takes the command as one string of shell words (terminology), not as
  // the arguments that follow.
  bool commandAsOneString = false;
  // A window manager started once the window shows, for an emulator that
  // paints nothing until one has taken its window (terminology); "" for none.
  std::string windowManager = "";
};

class XtermSession {
 public:
  static constexpr std::chrono::milliseconds kPatience = std::chrono::seconds(30);

  // Whether ImageMagick and `emulator` are installed (the build looks for
  // Xvfb, xdotool and xterm).
  static bool Available(const Emulator& emulator);

  // Runs `shellCommand` through sh -c in an xterm of `columns` x `rows`;
  // 0 x 0 for the emulator's own default size.
  XtermSession(const std::string& shellCommand, int columns, int rows);
  // The same in another terminal emulator.
  XtermSession(const Emulator& emulator, const std::string& shellCommand, int columns, int rows);
  ~XtermSession();
  XtermSession(const XtermSession&) = delete;
  XtermSession& operator=(const XtermSession&) = delete;

  // Keys by xdotool's names, one after the other: "alt+r", "Return", "ctrl+s".
  void Keys(const std::string& names);
  // Text typed as it stands.
  void Type(const std::string& text);

  // The window as it shows now, written to `path` as PNG (ImageMagick's import).
  void Screenshot(const std::string& path);

  // Polls `done` every 50 ms until it holds or `limit` has passed.
  static bool WaitUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = kPatience);

 private:
  void Xdotool(const std::vector<std::string>& args);

  // The emulator's HOME and XDG folders: what it writes of its own there
  // goes with the session.
  ScratchDirectory home_;
  std::string display_;
  std::unique_ptr<ChildProcess> xvfb_;
  std::unique_ptr<ChildProcess> xterm_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::string window_;
};

}  // namespace korvan::testing
