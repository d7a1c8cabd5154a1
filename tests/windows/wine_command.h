// How the tests start the Windows build under wine, in the prefix that the
// test run made for it (Wine.MakePrefix).
#pragma once

#include <string>

#include "tests/terminal/tmux_session.h"

namespace korvan::testing {

inline const std::string kKorvanExe = std::string(KORVAN_WINDOWS_BINARY_DIR) + "/korvan.exe";

// The shell command that runs korvan.exe; arguments may follow. Wine's menu
// builder stays off, as in the prefix's making: it would write the desktop's
// menus and file types into the user's home.
inline std::string WineKorvanCommand() {
  return "env WINEPREFIX=" + ShellQuote(KORVAN_WINE_PREFIX) +
         " WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d wine " + ShellQuote(kKorvanExe);
}

}  // namespace korvan::testing
