#include "panel/command_line.h"

#include <gtest/gtest.h>

#include "screen/console.h"

namespace korvan {
namespace {

TEST(CommandLineTest, NoMouseIsAWordOfItsOwnInAnyLetterCase) {
  const auto mouse = [](std::initializer_list<const char*> args) {
    std::vector<const char*> argv = {"korvan"};
    argv.insert(argv.end(), args.begin(), args.end());
    return IsMouseWanted(MakeCommandTail(static_cast<int>(argv.size()), argv.data()));
  };
  EXPECT_TRUE(mouse({}));
  EXPECT_TRUE(mouse({"/LOG"}));
  EXPECT_FALSE(mouse({"--no-mouse"}));
  EXPECT_FALSE(mouse({"/log", "--No-Mouse"}));
  EXPECT_FALSE(mouse({"--no-mouse", "/LOG"}));
  EXPECT_TRUE(mouse({"--no-mousetrap"}));
  EXPECT_TRUE(mouse({"x--no-mouse"}));
}

}  // namespace
}  // namespace korvan
