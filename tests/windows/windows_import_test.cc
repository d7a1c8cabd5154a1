// "/IMPORT" by korvan.exe under wine of a list whose name holds letters the
// ANSI code page lacks: the name reaches the program whole from the wide
// command line, the file opens, and the report shows the tags as typed, in a
// redirected file as the Linux build writes it and on the console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "testing/child_process.h"
#include "tests/terminal/tmux_session.h"
#include "tests/windows/wine_command.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

namespace fs = std::filesystem;

const std::string kListName = "my list \xC3\xA9 \xC3\xB1 \xE2\x98\x83.csv";  // é ñ ☃
const std::string kList =
    "Location,Name,Frequency\r\n"
    "1,Polizei S\xC3\xBC" "d,155.25\r\n"
    "2,Caf\xC3\xA9 \xC3\xB1 \xE2\x98\x83,146.52\r\n";

class WindowsImportTest : public ::testing::Test {
 protected:
  WindowsImportTest() { std::ofstream(directory_ / kListName, std::ios::binary) << kList; }

  ScratchDirectory scratch_;
  const fs::path directory_ = scratch_.path();
  // The report goes beside the list's folder, out of the files it compares.
  ScratchDirectory reports_;
};

TEST_F(WindowsImportTest, AListOfAnyNameImportsIntoARedirectedFile) {
  const fs::path out = reports_.path() / "out";
  const Ended run =
      RunToEnd({"sh", "-c", WineKorvanCommand() + " /IMPORT " + ShellQuote(kListName)},
               {.directory = directory_.string(), .output = out.string()});
  const std::string report = FileBytes(out);
  EXPECT_EQ(run.status, 0) << report;
  EXPECT_NE(report.find("Imported " + kListName + " into KORVAN.INI:\r\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("Polizei S\xC3\xBC" "d"), std::string::npos) << report;
  EXPECT_NE(report.find("Caf\xC3\xA9 \xC3\xB1 ?"), std::string::npos) << report;
  EXPECT_NE(FileBytes(directory_ / "KORVAN.INI").find("Polizei S\x81" "d"), std::string::npos);
}

TEST_F(WindowsImportTest, TheConsoleShowsTheTagsAsTyped) {
  SessionOptions options;
  options.directory = directory_.string();
  TmuxSession session(WineKorvanCommand() + " /IMPORT " + ShellQuote(kListName) +
                          "; echo \"korvan ended: $?\"; exec sleep 600",
                      options);
  EXPECT_TRUE(session.WaitUntil(
      [&] { return session.Screen().find("korvan ended:") != std::string::npos; },
      std::chrono::minutes(2)))
      << session.Screen();
  const std::string screen = session.Screen();
  EXPECT_NE(screen.find("Imported " + kListName), std::string::npos) << screen;
  EXPECT_NE(screen.find("Polizei S\xC3\xBC" "d"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Caf\xC3\xA9 \xC3\xB1 ?"), std::string::npos) << screen;
  EXPECT_NE(screen.find("korvan ended: 0"), std::string::npos) << screen;
}

}  // namespace
}  // namespace korvan::testing
