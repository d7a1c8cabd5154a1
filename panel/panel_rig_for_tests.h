// A whole interactive program without a terminal: a key script, the in-memory
// files and the run's values, ready for MainLoop or RunInteractive.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "channels/session_log.h"
#include "console/headless_backend.h"
#include "console/keys.h"
#include "console/memory_file_system.h"
#include "panel/main_loop.h"
#include "panel/screen_text_for_tests.h"
#include "panel/startup.h"

namespace korvan {

struct PanelRig {
  explicit PanelRig(std::string commandTail = "") : console(backend, std::move(commandTail)) {}

  void Enter(std::string_view text) {
    backend.Type(text);
    backend.AddKey(keys::kEnter);
  }
  // Runs the main loop until the key script runs out.
  void Run() { EXPECT_THROW(MainLoop(program), ScriptExhausted); }
  std::string Panel() const { return ScreenPicture(console, 3, 23, 7, 74); }
  std::string Led() const { return LedReading(console, state.ledFont); }
  std::string Log() { return files.ReadAll(kLogFileName).value_or(""); }
  // Switch n's lamp is lit.
  bool LampLit(int n) const { return console.ReadCellChar(6, 4 * n + 8) == 0xDC; }
  std::string Lamps() const {
    std::string lamps;
    for (int n = 1; n <= 15; ++n) lamps += LampLit(n) ? '1' : '0';
    return lamps;
  }

  HeadlessBackend backend;
  Console console;
  MemoryFileSystem files;
  ProgramState state = MakeProgramState();
  Program program{console, files, state};
};

}  // namespace korvan
