// The switches that print and end, as a shell runs them: no terminal, plain
// text on standard output, exit status 0, and nothing else done.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/terminal/korvan_terminal_rig.h"

namespace korvan::testing {
namespace {

class KorvanCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/korvan-args-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  struct Result {
    int status = -1;
    std::string out, err;
  };
  // KORVAN with `arguments`, input from /dev/null and output to files.
  Result Run(const std::string& arguments) {
    const std::string command = ShellQuote(kKorvan) + " " + arguments;
    Result result;
    result.status = RunToEnd({"sh", "-c", command}, {.directory = dir_.string(),
                                                     .output = (dir_ / "out").string(),
                                                     .errors = (dir_ / "err").string()})
                        .status;
    result.out = Read("out");
    result.err = Read("err");
    return result;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path dir_;
};

// The word after /IMPORT is the list's name, even one that reads as a switch.
TEST_F(KorvanCommandLine, AListNamedLikeASwitchIsImported) {
  for (const char* name : {"--help", "-h", "--version", "-"}) {
    SCOPED_TRACE(name);
    std::ofstream(dir_ / name, std::ios::binary) << "Location,Frequency\r\n1,146.52\r\n";
    const Result result = Run(std::string("/IMPORT ") + ShellQuote(name));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.rfind("Imported " + std::string(name) + " into KORVAN.INI:", 0), 0u)
        << result.out;
    std::filesystem::remove(dir_ / name);
  }
}

TEST_F(KorvanCommandLine, HelpPrintsTheUsageWithoutATerminal) {
  for (const char* arguments : {"--help", "-h", "'/?'", "/LOG --help"}) {
    SCOPED_TRACE(arguments);
    const Result result = Run(arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("Usage: korvan", 0), 0u) << result.out;
    EXPECT_NE(result.out.find("KORVAN.INI"), std::string::npos);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(KorvanCommandLine, VersionPrintsTheNameAndVersion) {
  const Result result = Run("--version");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("KORVAN ", 0), 0u) << result.out;
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << result.out;
  EXPECT_EQ(result.err, "");
}

// A word no switch takes ends KORVAN before it does anything: the usage on
// standard error, exit status 2, and no file written, whatever else the line
// asked for.
TEST_F(KorvanCommandLine, AnUnknownWordIsRefusedWithTheUsage) {
  std::ofstream(dir_ / "KORVAN.INI") << "[KORVAN]\r\n";
  for (const char* arguments : {"--bogus", "146.52 stray", "/COMPILE --colour", "--help -x"}) {
    SCOPED_TRACE(arguments);
    const Result result = Run(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("korvan: unknown argument \"", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("\n\nUsage: korvan"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "KORVSET.TXT"));
  }
}

// Help comes first: a batch run asked for beside it does not happen.
TEST_F(KorvanCommandLine, HelpBesideCompileWritesNothing) {
  std::ofstream(dir_ / "KORVAN.INI") << "[KORVAN]\r\n";
  const Result result = Run("/COMPILE --help");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("Usage: korvan", 0), 0u) << result.out;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "KORVSET.TXT"));
}

}  // namespace
}  // namespace korvan::testing
