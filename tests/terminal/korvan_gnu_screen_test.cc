// KORVAN in GNU screen at its defaults, where programs share the shell's
// screen (no alternate screen): afterwards the window is in the terminal's
// own colours, no block of KORVAN's black left, and the credits stand right
// below the shell's last line, which is kept in screen's scrollback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

TEST_F(KorvanSession, InGnuScreenTheCreditsFollowTheShellsLines) {
  if (std::system("command -v screen > /dev/null") != 0) GTEST_SKIP() << "GNU screen is missing";
  // screen leaves tmux's variable to its programs; KORVAN is then in screen.
  // Its sockets stay in the test's folder, and the session ends with tmux's
  // window instead of living on detached.
  const std::filesystem::path dir(directory_);
  std::filesystem::create_directory(dir / ".screens");
  std::filesystem::permissions(dir / ".screens", std::filesystem::perms::owner_all);
  std::ofstream(dir / ".screenrc") << "autodetach off\n";
  program_ = "env -u TMUX SCREENDIR=" + ShellQuote((dir / ".screens").string()) +
             " screen -c .screenrc -q sh -c " +
             ShellQuote("echo the shell\\'s last line; " + ShellQuote(kKorvan) +
                        "; echo \"korvan ended: $?\"; screen -X hardcopy -h .history; "
                        "exec sleep 600");
  TmuxSession& korvan = Start();
  korvan.SendKeys({"M-x"});
  ASSERT_TRUE(korvan.WaitForRow(8, "korvan ended: 0")) << korvan.Screen();
  EXPECT_EQ(korvan.Row(1), std::string(23, ' ') + "KORVAN Switch Code Generator v1.01");
  const std::vector<StyledRow> rows = korvan.StyledRows();
  for (std::size_t row = 6; row < rows.size(); ++row) {
    for (const StyledCell& cell : rows[row]) {
      ASSERT_EQ(cell.background, -1) << "row " << row + 1 << "\n" << korvan.Screen();
    }
  }
  ASSERT_TRUE(korvan.WaitUntil([&] { return !File(".history").empty(); }));
  const std::string history = File(".history");
  EXPECT_NE(history.find("the shell's last line\n" + std::string(23, ' ') + "KORVAN Switch"),
            std::string::npos)
      << history;
}

}  // namespace
}  // namespace korvan::testing
