// A whole interactive program without a terminal: a key script, the in-memory
// files and the run's values, ready for MainLoop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "channels/session_log.h"
#include "modes/command_line.h"
#include "modes/main_loop.h"
#include "modes/program_exit.h"
#include "panel/led_font.h"
#include "screen/keys.h"
#include "testing/headless_backend.h"
#include "testing/memory_file_system.h"
#include "testing/screen_text.h"

namespace korvan {

using testing::Attr;
using testing::CellText;
using testing::RowText;
using testing::Snapshot;

// Columns `from` to `to` of `row` as UTF-8.
inline std::string Cells(const Console& console, int row, int from, int to) {
  return CellText(console, row, from, to - from + 1);
}

// The panel's rows 3 to 23, columns 7 to 74, each followed by a line end.
inline std::string PanelPicture(const Console& console) {
  std::string picture;
  for (int row = 3; row <= 23; ++row) picture += Cells(console, row, 7, 74) + "\n";
  return picture;
}

// All 25 rows, for failure messages.
inline std::string ScreenRows(const Console& console) {
  std::string rows;
  for (int row = 1; row <= Console::kRows; ++row) rows += RowText(console, row) + "\n";
  return rows;
}

// What the LED window shows, as "146.0000": a digit where a glyph of `font`
// stands, a blank where the position is dark, "?" for anything else.
inline std::string LedReading(const Console& console, const LedFont& font) {
  auto read = [&](int col) {
    std::string cells;
    for (int row = 14; row <= 17; ++row) {
      for (int c = col; c < col + 5; ++c) cells += static_cast<char>(console.ReadCellChar(row, c));
    }
    if (cells == std::string(20, ' ')) return ' ';
    for (int digit = 0; digit < 10; ++digit) {
      if (cells == font[digit]) return static_cast<char>('0' + digit);
    }
    return '?';
  };
  std::string reading;
  for (int col : {15, 22, 29}) reading += read(col);
  reading += console.ReadCellChar(17, 37) == 0xDF ? '.' : '?';
  for (int col : {41, 48, 55, 62}) reading += read(col);
  return reading;
}

struct PanelRig {
  // The program as started with `arguments`: "/LOG" among them starts logging.
  explicit PanelRig(const std::vector<std::string>& arguments = {}) : console(backend) {
    state.loggingOn = ReadCommandLine(arguments).loggingOn;
  }

  void Enter(std::string_view text) {
    backend.Type(text);
    backend.AddKey(keys::kEnter);
  }
  // Runs the main loop until the key script runs out.
  void Run() { EXPECT_THROW(MainLoop(program), ScriptExhausted); }
  std::string Panel() const { return PanelPicture(console); }
  std::string Led() const { return LedReading(console, state.ledFont); }
  std::string Log() const { return files.FileBytes(kLogFileName).value_or(""); }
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
