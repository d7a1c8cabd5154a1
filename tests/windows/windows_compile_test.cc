// "/COMPILE" by korvan.exe under wine against the Linux build, on the same
// settings files: the settings file it rewrites and the sheet it writes are
// the same bytes, and so are its lines, with the line ends of Windows.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/windows/wine_command.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

namespace fs = std::filesystem;

const std::string kLinuxKorvan = std::string(KORVAN_BINARY_DIR) + "/korvan";

std::string WithCrLf(const std::string& text) {
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

struct CompileRun {
  int status = -1;
  std::string out, err;
  std::vector<std::string> names;  // the directory's files afterwards, sorted
  fs::path directory;
};

class WindowsCompileTest : public ::testing::Test {
 protected:
  // Runs `command` /COMPILE in a fresh directory holding `files`.
  CompileRun Compile(const std::string& command,
                     const std::vector<std::pair<std::string, std::string>>& files,
                     bool sheetIsADirectory) {
    // The run's folder, with what it printed beside it, out of the files
    // compared.
    const ScratchDirectory& scratch = *scratches_.emplace_back(std::make_unique<ScratchDirectory>());
    CompileRun run;
    run.directory = scratch.path() / "run";
    fs::create_directory(run.directory);
    for (const auto& [name, bytes] : files)
      std::ofstream(run.directory / name, std::ios::binary) << bytes;
    if (sheetIsADirectory) fs::create_directory(run.directory / "KORVSET.TXT");
    const std::string out = (scratch.path() / "out").string();
    const std::string err = (scratch.path() / "err").string();
    run.status = RunToEnd({"sh", "-c", command + " /COMPILE"},
                          {.directory = run.directory.string(), .output = out, .errors = err})
                     .status;
    run.out = FileBytes(out);
    run.err = FileBytes(err);
    for (const auto& entry : fs::directory_iterator(run.directory)) {
      run.names.push_back(entry.path().filename().string());
    }
    std::sort(run.names.begin(), run.names.end());
    return run;
  }

  std::vector<std::unique_ptr<ScratchDirectory>> scratches_;
};

struct SettingsCase {
  std::string name;
  std::vector<std::pair<std::string, std::string>> files;
  bool sheetIsADirectory = false;
};

// Sixteen channels whose frequencies go through every rounding and every
// band edge, written in the forms the reader takes, with tags in the whole
// PC character set and the bytes the writer escapes.
std::string EdgeSettings() {
  const char* const frequencies[16] = {
      "10.745",   "51.7",     "143.745", "184.7",    "409.6625", "512.05",   "146.52", "146.5249",
      "146.0026", "30.00249", "1.2e2",   " 162.55 ", "155.1",    "460.0125", "46.61",  "453.2125"};
  std::string text = "; channels at the edges\r\n[korvan]\r\n";
  for (int channel = 1; channel <= 16; ++channel) {
    std::string tag = "Ch " + std::to_string(channel) + " \x81\xC9\xDB\xFE;\"=\x7F";
    text += "CHAN = \"" + std::to_string(channel) + "\"\tFREQ=\"" + frequencies[channel - 1] +
            "\" TAG=\"" + tag + "\"\r\n";
  }
  return text + "\x1A";
}

std::vector<SettingsCase> Cases() {
  std::vector<SettingsCase> cases = {
      {"no settings file", {}},
      {"channels at the edges", {{"KORVAN.INI", EdgeSettings()}}},
      {"a sheet that cannot be written", {{"KORVAN.INI", EdgeSettings()}}, true},
  };
  for (const auto& entry :
       fs::directory_iterator(fs::path(KORVAN_SOURCE_DIR) / "tests/fuzz/corpus/settings_fuzz")) {
    cases.push_back({entry.path().filename().string(), {{"KORVAN.INI", FileBytes(entry.path())}}});
  }
  return cases;
}

TEST_F(WindowsCompileTest, GivesTheBytesOfTheLinuxBuild) {
  for (const SettingsCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const CompileRun native = Compile(ShellQuote(kLinuxKorvan), c.files, c.sheetIsADirectory);
    const CompileRun windows = Compile(WineKorvanCommand(), c.files, c.sheetIsADirectory);
    EXPECT_EQ(windows.status, native.status) << windows.err;
    EXPECT_EQ(windows.out, WithCrLf(native.out));
    EXPECT_EQ(windows.names, native.names);
    for (const char* name : {"KORVAN.INI", "KORVSET.TXT"}) {
      if (fs::is_regular_file(native.directory / name)) {
        EXPECT_EQ(FileBytes(windows.directory / name), FileBytes(native.directory / name)) << name;
      }
    }
    // Only the system's words for the failure may differ.
    EXPECT_EQ(windows.err.empty(), native.err.empty()) << windows.err;
  }
}

}  // namespace
}  // namespace korvan::testing
