// The ways KORVAN refuses to start: standard input or output that is no
// terminal, and a terminal type that terminfo does not know. Each leaves its
// one line on the terminal, ends with status 1, gives the terminal back as
// it found it and writes no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

struct StartFailure {
  const char* name;
  std::string environment;  // assignments put before the command
  std::string redirection;
  std::string message;
};

class KorvanStartFailure : public KorvanSession,
                           public ::testing::WithParamInterface<StartFailure> {};

TEST_P(KorvanStartFailure, SaysWhyAndEndsWithStatusOne) {
  SessionOptions options;
  options.directory = directory_;
  session_ = std::make_unique<TmuxSession>(
      "stty -g > .before; " + GetParam().environment + " " + ShellQuote(kKorvan) + " " +
          GetParam().redirection + "; echo \"korvan ended: $?\"; stty -g > .after; exec sleep 600",
      options);
  ASSERT_TRUE(session_->WaitForText("korvan ended:")) << session_->Screen();
  EXPECT_EQ(session_->Row(1), "korvan: " + GetParam().message);
  EXPECT_EQ(session_->Row(2), "korvan ended: 1");
  EXPECT_EQ(session_->Row(3), "");
  // Not a byte of the screen goes to an output that was sent to a file.
  EXPECT_EQ(File("output.txt"), "");

  ASSERT_TRUE(session_->WaitUntil([&] { return !File(".after").empty(); })) << session_->Screen();
  EXPECT_EQ(File(".after"), File(".before"));
  EXPECT_EQ(session_->Format("#{alternate_on}"), "0");
  EXPECT_EQ(session_->Format("#{cursor_flag}"), "1");
  for (const char* name : {"KORVSET.TXT", "KORVAN.INI", "KORVAN.LOG"}) {
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(directory_) / name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KorvanStartFailure,
    ::testing::Values(
        StartFailure{"InputIsNoTerminal", "", "</dev/null",
                     "standard input and output must be a terminal"},
        StartFailure{"OutputIsNoTerminal", "", ">output.txt",
                     "standard input and output must be a terminal"},
        StartFailure{"UnknownTerminalType", "TERM=no-such-terminal", "",
                     "the terminal type \"no-such-terminal\" is unknown"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvan::testing
