#include <gtest/gtest.h>

#include "tests/terminal/tmux_session.h"

namespace korvan::testing {
namespace {

const std::string kProbe = std::string(KORVAN_BINARY_DIR) + "/tests/terminal/console_probe";

TEST(ConsoleProbe, Smoke) {
  TmuxSession session(ShellQuote(kProbe));
  ASSERT_TRUE(session.WaitForRow(1, "KORVAN console probe")) << session.Screen();
  std::cout << session.Screen();
}

}  // namespace
}  // namespace korvan::testing
