// How the tests start the Windows build under wine, in the prefix that the
// test run made for it (Wine.MakePrefix).
#pragma once

#include <string>

#include "tests/terminal/tmux_session.h"

namespace korvan::testing {

inline const std::string kKorvanExe = std::string(KORVAN_WINDOWS_BINARY_DIR) + "/korvan.exe";

// The shell command that runs korvan.exe; arguments may follow.
inline std::string WineKorvanCommand() {
  return "env WINEPREFIX=" + ShellQuote(KORVAN_WINE_PREFIX) + " WINEDEBUG=-all wine " +
         ShellQuote(kKorvanExe);
}

}  // namespace korvan::testing
