// The switches that print and end, as a shell runs them: no terminal, plain
// text on standard output, exit status 0, and nothing else done.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/terminal/korvan_terminal_rig.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

class KorvanCommandLine : public ::testing::Test {
 protected:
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
  std::string Read(const std::string& name) { return FileBytes(dir_ / name); }

  ScratchDirectory scratch_;
  const std::filesystem::path dir_ = scratch_.path();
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

namespace korvan::testing {
namespace {

// Answers that go nowhere are not a success: into a full device or a closed
// output, each way that prints ends with status 1 and one line on standard
// error that says why.
TEST_F(KorvanCommandLine, OutputThatCannotBeWrittenEndsWithStatusOne) {
  std::ofstream(dir_ / "KORVAN.INI", std::ios::binary)
      << "[KORVAN]\r\nCHAN=\"1\" FREQ=\"146.52\" TAG=\"Fire\"\r\n";
  const struct {
    const char* redirect;
    const char* reason;
  } outputs[] = {{"> /dev/full", "No space left on device"}, {">&-", "Bad file descriptor"}};
  for (const auto& output : outputs) {
    if (std::string(output.redirect) == "> /dev/full" && !std::filesystem::exists("/dev/full")) {
      continue;
    }
    for (const char* arguments :
         {"--help", "--version", "146.52", "--up 1,2,3,5,6,7,9,11,15", "/COMPILE", "/EXPORT",
          "--plain < /dev/null"}) {
      SCOPED_TRACE(std::string(arguments) + " " + output.redirect);
      const Result result = Run(std::string(arguments) + " " + output.redirect);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.err,
                std::string("korvan: the output could not be written: ") + output.reason + "\n");
    }
  }
}

// A FIFO in the place of a sheet would keep /COMPILE waiting for a reader
// for ever; it is refused at once, with the reason.
TEST_F(KorvanCommandLine, AFifoInPlaceOfASheetIsRefusedAtOnce) {
  std::ofstream(dir_ / "KORVAN.INI", std::ios::binary)
      << "[KORVAN]\r\nCHAN=\"1\" FREQ=\"146.52\" TAG=\"Fire\"\r\n";
  ASSERT_EQ(::mkfifo((dir_ / "KORVSET.TXT").c_str(), 0644), 0);
  ChildProcess korvan({kKorvan, "/COMPILE"}, {.directory = dir_.string(),
                                               .output = (dir_ / "out").string(),
                                               .errors = (dir_ / "err").string()});
  const std::optional<int> status = korvan.WaitForExit(std::chrono::seconds(60));
  if (!status) korvan.Stop(SIGKILL);
  ASSERT_TRUE(status.has_value()) << "/COMPILE waited on the FIFO";
  EXPECT_EQ(*status, 1);
  EXPECT_EQ(Read("err"), "KORVSET.TXT could not be written: Not a regular file\n");
  EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "KORVSET.TXT"));
}

}  // namespace
}  // namespace korvan::testing

namespace korvan::testing {
namespace {

// A small tmpfs filled to the last block, mounted where only this test sees
// it: /COMPILE and plain mode's guide say that the disk is full, end with
// status 1, and leave the old files whole with nothing beside them. Where
// no file system can be mounted (no root, no mount namespace) the test is
// skipped and says why.
TEST_F(KorvanCommandLine, AFullDiskIsToldAndLeavesTheOldFilesWhole) {
  const std::string script =
      "set -e; d=" + ShellQuote(dir_.string()) + "/disk; mkdir \"$d\"; "
      "mount -t tmpfs -o size=64k tmpfs \"$d\" || exit 77; cd \"$d\"; "
      "printf '[KORVAN]\\r\\nCHAN=\"1\" FREQ=\"146.52\" TAG=\"Fire\"\\r\\n' > KORVAN.INI; "
      "printf 'old sheet' > KORVSET.TXT; printf 'old guide' > 101GUIDE.LST; "
      "dd if=/dev/zero of=filler bs=1k 2>/dev/null || true; set +e; " +
      ShellQuote(kKorvan) + " /COMPILE > ../compile.out 2> ../compile.err; echo $? > ../compile.status; " +
      "printf '101.101\\nq\\n' | " + ShellQuote(kKorvan) +
      " --plain > ../plain.out 2> ../plain.err; echo $? > ../plain.status; "
      "cat KORVAN.INI > ../ini.after; cat KORVSET.TXT > ../sheet.after; "
      "cat 101GUIDE.LST > ../guide.after; ls -a > ../names.after; cd ..; umount \"$d\"";
  const int status = RunToEnd({"unshare", "--mount", "sh", "-c", script},
                              {.directory = dir_.string(), .errors = (dir_ / "mount.err").string()})
                         .status;
  if (status != 0) GTEST_SKIP() << "no tmpfs could be mounted here: " << Read("mount.err");
  EXPECT_EQ(Read("compile.status"), "1\n");
  EXPECT_EQ(Read("compile.err"), "KORVSET.TXT could not be written: No space left on device\n"
                                 "KORVSET.HTML could not be written: No space left on device\n");
  EXPECT_EQ(Read("plain.status"), "1\n");
  EXPECT_NE(Read("plain.err").find("101GUIDE.LST could not be written: No space left on device."),
            std::string::npos) << Read("plain.err");
  EXPECT_EQ(Read("ini.after"), "[KORVAN]\r\nCHAN=\"1\" FREQ=\"146.52\" TAG=\"Fire\"\r\n");
  EXPECT_EQ(Read("sheet.after"), "old sheet");
  EXPECT_EQ(Read("guide.after"), "old guide");
  EXPECT_EQ(Read("names.after"), ".\n..\n101GUIDE.LST\nKORVAN.INI\nKORVSET.TXT\nfiller\n");
}

}  // namespace
}  // namespace korvan::testing

namespace korvan::testing {
namespace {

// Two KORVANs in plain mode in one folder, their lines fed in turn: the
// second save takes in the first one's channel, says so, and the file ends
// with both.
TEST_F(KorvanCommandLine, TwoProgramsSavingInOneFolderKeepBothChannels) {
  const std::string inA = (dir_ / "a.in").string();
  const std::string inB = (dir_ / "b.in").string();
  ASSERT_EQ(::mkfifo(inA.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(inB.c_str(), 0600), 0);
  ChildProcess a({kKorvan, "--plain"}, {.directory = dir_.string(), .input = inA,
                                         .output = (dir_ / "a.out").string()});
  ChildProcess b({kKorvan, "--plain"}, {.directory = dir_.string(), .input = inB,
                                         .output = (dir_ / "b.out").string()});
  std::ofstream toA(inA);
  std::ofstream toB(inB);
  const auto says = [&](ChildProcess& korvan, const std::string& out, const std::string& text) {
    return korvan.WaitUntil([&] { return Read(out).find(text) != std::string::npos; },
                            std::chrono::seconds(60));
  };
  // Both have loaded the empty folder before either saves.
  toA << "c" << std::endl;
  toB << "c" << std::endl;
  ASSERT_TRUE(says(a, "a.out", "Channel 16: empty")) << Read("a.out");
  ASSERT_TRUE(says(b, "b.out", "Channel 16: empty")) << Read("b.out");
  toA << "146.52\ns 5 First" << std::endl;
  ASSERT_TRUE(says(a, "a.out", "Channel 5: 146.5200")) << Read("a.out");
  toB << "155.25\ns 6 Second" << std::endl;
  ASSERT_TRUE(says(b, "b.out", "Channel 6: 155.2500")) << Read("b.out");
  EXPECT_NE(Read("b.out").find("KORVAN.INI was changed by another KORVAN; its channels are shown\n"
                               "Channel 6: 155.2500"),
            std::string::npos) << Read("b.out");
  toA.close();
  toB.close();
  EXPECT_EQ(a.WaitForExit(std::chrono::seconds(60)), 0);
  EXPECT_EQ(b.WaitForExit(std::chrono::seconds(60)), 0);
  const std::string settings = Read("KORVAN.INI");
  EXPECT_NE(settings.find("CHAN=\" 5\" FREQ=\"146.5200\" TAG=\"First\""), std::string::npos)
      << settings;
  EXPECT_NE(settings.find("CHAN=\" 6\" FREQ=\"155.2500\" TAG=\"Second\""), std::string::npos)
      << settings;
}

}  // namespace
}  // namespace korvan::testing

namespace korvan::testing {
namespace {

// What a run that died left beside its files goes at the next run; what a
// live run is writing stays.
TEST_F(KorvanCommandLine, TheNextRunRemovesWhatADeadRunLeft) {
  ChildProcess gone({"true"});
  ASSERT_EQ(gone.WaitForExit(std::chrono::seconds(60)), 0);
  const std::string dead = "KORVAN.INI.~" + std::to_string(gone.Pid()) + "-0";
  const std::string live = "KORVSET.TXT.~" + std::to_string(::getpid()) + "-0";
  std::ofstream(dir_ / dead) << "half a table";
  std::ofstream(dir_ / live) << "being written";
  EXPECT_EQ(Run("/COMPILE").status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir_ / dead));
  EXPECT_TRUE(std::filesystem::exists(dir_ / live));
}

}  // namespace
}  // namespace korvan::testing
