// What "/IMPORT" of a 50 MB list costs as a process, beside the floor of
// reading the file once (cat to /dev/null), run in turn so that both see the
// same load, with the import's peak resident memory: a list of any size
// must cost the same memory, since the table holds 16 channels.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "testing/scratch_directory.h"

namespace korvan {
namespace {

constexpr std::size_t kListBytes = 50 * 1024 * 1024;

// Rows as CHIRP writes them, all usable: 16 take their channels and every
// later one is left out for want of a free one.
std::string UsableRows() {
  std::string list =
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
      "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
  for (int row = 1; list.size() < kListBytes; ++row) {
    list += std::to_string(row) + ",Fire Dispatch " + std::to_string(row) +
            ",154.430000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\r\n";
  }
  return list;
}

// One character to a row: every row is left out, for its field count.
std::string OneCharacterRows() {
  std::string list = "Location,Name,Frequency\n";
  while (list.size() < kListBytes) list += "x\n";
  return list;
}

// Rows of the header's length that no channel can take, their Location
// being no number: every row is left out, after its Location is read.
std::string UnplaceableRows() {
  std::string list = "Location,Frequency,Name\n";
  while (list.size() < kListBytes) list += "x,y,z\n";
  return list;
}

// Sixteen rows that take their channels and fifty refused ones fill the
// table and the report; the one-character rows after them are only counted.
std::string OneCharacterRowsAfterAFullTable() {
  std::string list = "Location,Frequency,Name\n";
  for (int row = 1; row <= 16; ++row) list += std::to_string(row) + ",154.430000,Fire\n";
  for (int row = 0; row < 50; ++row) list += "1,bad,x\n";
  while (list.size() < kListBytes) list += "x\n";
  return list;
}

// Rows of empty fields under CHIRP's header, as a spreadsheet leaves the
// rows below a list: every row is left out, for its field count.
std::string EmptyFieldRows() {
  std::string list = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode\n";
  while (list.size() < kListBytes) list += ",,\n";
  return list;
}

// The usable rows as a spreadsheet in a German locale saves them:
// semicolons, decimal commas, an accent in every name.
std::string SemicolonRows() {
  std::string list = "Location;Name;Frequency;Duplex;Offset;Tone;rToneFreq;cToneFreq\r\n";
  for (int row = 1; list.size() < kListBytes; ++row) {
    list += std::to_string(row) + ";Feuerwehr K\xC3\xB6ln " + std::to_string(row) +
            ";154,43;;0;;88,5;88,5\r\n";
  }
  return list;
}

// The usable rows in Windows-1252, which is read again once it is told.
std::string Windows1252Rows() {
  std::string list = UsableRows();
  list.replace(list.find("Fire Dispatch"), 4, "Caf\xE9");
  return list;
}

// The usable rows in UTF-16, each character decoded.
std::string Utf16Rows() {
  const std::string rows = UsableRows().substr(0, kListBytes / 2);
  std::string list = "\xFF\xFE";
  for (const char c : rows) list += {c, '\0'};
  return list;
}

struct Ended {
  bool exited = false;
  double milliseconds = 0;
  double peakResidentMb = 0;
};

Ended RunToEnd(const std::vector<std::string>& command, const std::filesystem::path& directory) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(directory.c_str()) != 0) _exit(127);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) > 1) {
    return {};
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return {true, took.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + values.size() / 2;
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void BM_ImportAsProcess_50MbList(benchmark::State& state, std::string (*list)()) {
  const std::optional<std::filesystem::path> memory = InMemoryDirectory();
  const ScratchDirectory dir(memory.value_or(std::filesystem::temp_directory_path()));
  std::ofstream(dir.path() / "list.csv", std::ios::binary) << list();
  // A forked child counts the memory of the benchmark it was copied from
  // until its exec: the list's 50 MB go back to the system first.
  malloc_trim(0);
  std::vector<double> korvan, floor;
  double peak = 0;
  for (auto _ : state) {
    const Ended imported = RunToEnd({KORVAN_PROGRAM, "/IMPORT", "list.csv"}, dir.path());
    const Ended read = RunToEnd({"cat", "list.csv"}, dir.path());
    if (!imported.exited || !read.exited) {
      state.SkipWithError("a program did not end with status 0 or 1");
      break;
    }
    korvan.push_back(imported.milliseconds);
    floor.push_back(read.milliseconds);
    peak = std::max(peak, imported.peakResidentMb);
    state.SetIterationTime(imported.milliseconds / 1000);
  }
  state.counters["median_ms"] = Median(korvan);
  state.counters["floor_median_ms"] = Median(floor);
  state.counters["peak_resident_mb"] = peak;
}
BENCHMARK_CAPTURE(BM_ImportAsProcess_50MbList, UsableRows, UsableRows)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportAsProcess_50MbList, OneCharacterRows, OneCharacterRows)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportAsProcess_50MbList, UnplaceableRows, UnplaceableRows)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportAsProcess_50MbList, OneCharacterRowsAfterAFullTable,
                  OneCharacterRowsAfterAFullTable)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportAsProcess_50MbList, EmptyFieldRows, EmptyFieldRows)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportAsProcess_50MbList, SemicolonRows, SemicolonRows)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportAsProcess_50MbList, Windows1252Rows, Windows1252Rows)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportAsProcess_50MbList, Utf16Rows, Utf16Rows)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvan
