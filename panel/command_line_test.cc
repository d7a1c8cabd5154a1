/*
 * Checks the reading of the command line and the two texts printed for it. Read puts a program
 * name in front, because ReadCommandLine skips the first entry, so the cases list just what a user
 * types. The usage and version tests look for names and shape rather than full wording, which
 * leaves the sentences free to change.
 */
#include "panel/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace korvan {
namespace {

// The program's name, then the arguments.
CommandLine Read(const std::vector<const char*>& args) {
  std::vector<const char*> argv = {"korvan"};
  argv.insert(argv.end(), args.begin(), args.end());
  return ReadCommandLine(static_cast<int>(argv.size()), argv.data());
}

struct RequestCase {
  std::vector<const char*> args;  // after the program's name
  CommandLineRequest request;
};

TEST(CommandLine, HelpAndVersionAreWholeArguments) {
  const RequestCase cases[] = {
      {{}, CommandLineRequest::kRun},
      {{"--help"}, CommandLineRequest::kUsage},
      {{"-h"}, CommandLineRequest::kUsage},
      {{"/?"}, CommandLineRequest::kUsage},
      {{"/LOG", "/?"}, CommandLineRequest::kUsage},
      {{"--version"}, CommandLineRequest::kVersion},
      {{"--version", "--help"}, CommandLineRequest::kVersion},
      {{"/COMPILE", "-h"}, CommandLineRequest::kUsage},
      // Everything else keeps its meaning: the tail decides.
      {{"/compile"}, CommandLineRequest::kRun},
      {{"-H"}, CommandLineRequest::kRun},
      {{"x--help"}, CommandLineRequest::kRun},
      {{"/?/LOG"}, CommandLineRequest::kRun},
  };
  for (const RequestCase& c : cases) {
    // The arguments joined with blanks, shown when a case fails.
    std::string line;
    for (const char* arg : c.args) line += std::string(arg) + " ";
    EXPECT_EQ(Read(c.args).request, c.request) << line;
  }
}

TEST(CommandLine, NoMouseIsAWholeArgumentInAnyLetterCase) {
  EXPECT_TRUE(Read({}).mouseWanted);
  EXPECT_TRUE(Read({"/LOG"}).mouseWanted);
  EXPECT_FALSE(Read({"--no-mouse"}).mouseWanted);
  EXPECT_FALSE(Read({"/log", "--No-Mouse"}).mouseWanted);
  EXPECT_FALSE(Read({"--no-mouse", "/LOG"}).mouseWanted);
  // The mouse setting and the request do not affect each other: --no-mouse counts after a request,
  // and a request counts after --no-mouse.
  EXPECT_FALSE(Read({"--help", "--NO-MOUSE"}).mouseWanted);
  EXPECT_EQ(Read({"--no-mouse", "--version"}).request, CommandLineRequest::kVersion);
  EXPECT_TRUE(Read({"--no-mousetrap"}).mouseWanted);
  EXPECT_TRUE(Read({"x--no-mouse"}).mouseWanted);
}

TEST(CommandLine, UsageNamesTheSwitchesAndTheFiles) {
  const std::string usage = UsageText();
  for (const char* name : {"/LOG", "/COMPILE", "--help", "-h", "/?", "--version", "--no-mouse",
                           "/EXPORT", "/IMPORT", "KORVSET.HTML", "KORVAN.CSV", "KORVAN.BAK",
                           "KORVAN.INI", "KORVSET.TXT", "KORVAN.LOG", "101GUIDE.LST", "NO_COLOR",
                           "directory KORVAN is started in"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(usage.back(), '\n');
  std::istringstream lines(usage);
  // getline drops the line end, so the size is that of the visible text.
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LT(line.size(), 80u) << line;  // fits a window of 80
  }
}

TEST(CommandLine, VersionIsTheNameAndANumber) {
  const std::string version = VersionText();
  // Searching backwards from position 0 can match just at the start, so this tests a prefix. It is
  // an ASSERT because substr(7) below relies on those seven characters.
  ASSERT_EQ(version.rfind("KORVAN ", 0), 0u) << version;
  const std::string number = version.substr(7);
  // For "1.2" and its line end, the first character outside the set is at 3, which is size() - 1:
  // digits and points run right up to the line end.
  EXPECT_EQ(number.find_first_not_of("0123456789."), number.size() - 1) << version;
  EXPECT_GE(std::count(number.begin(), number.end(), '.'), 1) << version;
  EXPECT_EQ(number.back(), '\n');
}

}  // namespace
}  // namespace korvan
