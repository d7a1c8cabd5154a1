#include "wincon/console_control.h"

#include <string>

#include <gtest/gtest.h>

namespace korvan {
namespace {

// Ctrl+C, Ctrl+Break and a closing window reach the same handler; wine
// delivers Ctrl+C typed in its console (tests/windows), but cannot make
// these events from a program.
TEST(ConsoleControlTest, OneAtATime) {
  std::string error;
  ConsoleControl first;
  ASSERT_TRUE(first.Install(&error)) << error;
  ConsoleControl second;
  EXPECT_FALSE(second.Install(&error));
  EXPECT_EQ(error, "the console is already in use");
  first.Uninstall();
  EXPECT_TRUE(second.Install(&error)) << error;
  EXPECT_FALSE(second.Terminating());
}

}  // namespace
}  // namespace korvan
