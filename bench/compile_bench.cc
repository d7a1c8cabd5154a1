// What one "/COMPILE" of a full settings file costs: in the process, and as
// the real program started and ended, next to the floor of starting and
// ending a C++ program that does nothing, linked statically. The empty
// program linked as usual, and linked as KORVAN is with every library KORVAN
// links, tell the loader's share. The programs' peak resident memory comes
// along. Beside it the other batch modes: "/EXPORT" and "/IMPORT" of the export.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/full_settings.h"
#include "channels/chirp_csv.h"
#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "files/real_file_system.h"
#include "files/text_output.h"
#include "modes/batch_mode.h"
#include "testing/child_process.h"
#include "testing/memory_file_system.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

// What a run prints is dropped, as the process's output goes to /dev/null.
class DroppedText final : public TextOutput {
 public:
  void Write(std::string_view) override {}
};

const WallTime kToday{2026, 12, 22, 10, 30, 0, 0};

int RunBatch(const std::vector<std::string>& arguments, FileSystem& files, ChannelMemory& memory,
             TextOutput& out) {
  BatchContext context{files, memory, kToday, out, out};
  return RunBatchCommand(ReadCommandLine(arguments), context);
}

void BM_CompileInProcess_MemoryFiles(benchmark::State& state) {
  const std::string settings = FullSettingsFile();
  DroppedText out;
  for (auto _ : state) {
    MemoryFileSystem files;
    files.SetFile(kSettingsFileName, settings);
    ChannelMemory memory;
    benchmark::DoNotOptimize(RunBatch({"/COMPILE"}, files, memory, out));
  }
}
BENCHMARK(BM_CompileInProcess_MemoryFiles)->Unit(benchmark::kMicrosecond);

// The two sheets' bytes for a full table: the text chart and the drawn page.
void BM_SheetText(benchmark::State& state, bool drawn) {
  MemoryFileSystem files;
  files.SetFile(kSettingsFileName, FullSettingsFile());
  ChannelMemory memory;
  LoadSettings(files, memory, kSettingsFileName);
  for (auto _ : state) {
    benchmark::DoNotOptimize(drawn ? HtmlSheetText(memory, kToday) : ProgrammingSheetText(memory));
  }
}
BENCHMARK_CAPTURE(BM_SheetText, Text, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SheetText, Drawn, true)->Unit(benchmark::kMicrosecond);

// Each batch mode on its own, in memory: what KORVAN's code costs.
void BM_BatchInProcess_MemoryFiles(benchmark::State& state, std::vector<std::string> arguments) {
  MemoryFileSystem seed;
  seed.SetFile(kSettingsFileName, FullSettingsFile());
  ChannelMemory loaded;
  DroppedText out;
  RunBatch({"/EXPORT"}, seed, loaded, out);
  for (auto _ : state) {
    MemoryFileSystem files = seed;
    ChannelMemory memory;
    benchmark::DoNotOptimize(RunBatch(arguments, files, memory, out));
  }
}
BENCHMARK_CAPTURE(BM_BatchInProcess_MemoryFiles, Export, {"/EXPORT"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BatchInProcess_MemoryFiles, ImportTheExport, {"/IMPORT", kCsvFileName})
    ->Unit(benchmark::kMicrosecond);

// Includes creating, flushing to disk and renaming the three files.
void BM_CompileInProcess_RealFiles(benchmark::State& state) {
  const ScratchDirectory dir;
  const std::string settings = FullSettingsFile();
  DroppedText out;
  RealFileSystem files(dir.path().string());
  for (auto _ : state) {
    state.PauseTiming();
    dir.Write(kSettingsFileName, settings);
    state.ResumeTiming();
    ChannelMemory memory;
    benchmark::DoNotOptimize(RunBatch({"/COMPILE"}, files, memory, out));
  }
}
BENCHMARK(BM_CompileInProcess_RealFiles)->Unit(benchmark::kMicrosecond);

using testing::Ended;

// Runs `command` (the program, then its arguments) in `directory` as a shell
// would, its output to /dev/null, and waits for it.
Ended RunToEnd(const std::vector<std::string>& command, const std::filesystem::path& directory) {
  return testing::RunToEnd(command, {.directory = directory.string()});
}

// The runs of one program: the median of their times resists the other
// loads of a shared machine better than the mean.
struct Runs {
  std::vector<double> milliseconds;
  double peakResidentMb = 0;

  bool Add(const Ended& ended) {
    milliseconds.push_back(ended.milliseconds);
    peakResidentMb = std::max(peakResidentMb, ended.peakResidentMb);
    return ended.status == 0;
  }
  double MedianMs() {
    if (milliseconds.empty()) return 0;
    const auto middle = milliseconds.begin() + milliseconds.size() / 2;
    std::nth_element(milliseconds.begin(), middle, milliseconds.end());
    return *middle;
  }
};

void RunProgram(benchmark::State& state, const std::vector<std::string>& command,
                const ScratchDirectory& dir) {
  Runs runs;
  for (auto _ : state) {
    if (!runs.Add(RunToEnd(command, dir.path()))) {
      state.SkipWithError("the program did not end with status 0");
      break;
    }
  }
  state.counters["median_ms"] = runs.MedianMs();
  state.counters["peak_resident_mb"] = runs.peakResidentMb;
}

enum class Sheets { kUnchanged, kWrittenEachRun };

// KORVAN's /COMPILE and the empty static program in turn, so that the two
// see the same load. The first run puts the settings file in its written
// form, and the later ones leave it so: a /COMPILE after KORVAN itself saved
// the channels. The sheets are then left as they are, their bytes unchanged,
// unless they are taken away before each run, as after an edit of the file.
void CompileBesideTheFloor(benchmark::State& state, const std::filesystem::path& parent,
                           Sheets sheets = Sheets::kUnchanged) {
  const ScratchDirectory dir(parent);
  const ScratchDirectory floorDir(parent);
  dir.Write(kSettingsFileName, FullSettingsFile());
  Runs korvan, floor;
  for (auto _ : state) {
    if (sheets == Sheets::kWrittenEachRun) {
      std::filesystem::remove(dir.path() / kSheetFileName);
      std::filesystem::remove(dir.path() / kHtmlSheetFileName);
    }
    const Ended compiled = RunToEnd({KORVAN_PROGRAM, "/COMPILE"}, dir.path());
    const Ended empty = RunToEnd({KORVAN_EMPTY_STATIC_PROGRAM}, floorDir.path());
    if (!korvan.Add(compiled) || !floor.Add(empty)) {
      state.SkipWithError("a program did not end with status 0");
      break;
    }
    state.SetIterationTime(compiled.milliseconds / 1000);
  }
  if (!std::filesystem::exists(dir.path() / kSheetFileName)) {
    state.SkipWithError("no programming sheet was written");
  }
  state.counters["median_ms"] = korvan.MedianMs();
  state.counters["floor_median_ms"] = floor.MedianMs();
  state.counters["peak_resident_mb"] = korvan.peakResidentMb;
  state.counters["floor_peak_resident_mb"] = floor.peakResidentMb;
}

// The program's own cost, without the disk's.
void BM_CompileAsProcess_FilesInMemory(benchmark::State& state) {
  const std::optional<std::filesystem::path> memory = InMemoryDirectory();
  if (!memory) {
    state.SkipWithError("no file system in memory (/dev/shm) on this machine");
    return;
  }
  CompileBesideTheFloor(state, *memory);
}
BENCHMARK(BM_CompileAsProcess_FilesInMemory)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CompileAsProcess_SheetsWritten(benchmark::State& state) {
  const std::optional<std::filesystem::path> memory = InMemoryDirectory();
  if (!memory) {
    state.SkipWithError("no file system in memory (/dev/shm) on this machine");
    return;
  }
  CompileBesideTheFloor(state, *memory, Sheets::kWrittenEachRun);
}
BENCHMARK(BM_CompileAsProcess_SheetsWritten)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CompileAsProcess_FilesOnDisk(benchmark::State& state) {
  CompileBesideTheFloor(state, std::filesystem::temp_directory_path());
}
BENCHMARK(BM_CompileAsProcess_FilesOnDisk)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EmptyProgramAsProcess(benchmark::State& state) {
  const ScratchDirectory dir;
  RunProgram(state, {KORVAN_EMPTY_PROGRAM}, dir);
}
BENCHMARK(BM_EmptyProgramAsProcess)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The empty program again, linked as KORVAN is and loading what KORVAN loads.
void BM_EmptyProgramWithKorvanLibraries(benchmark::State& state) {
  const ScratchDirectory dir;
  RunProgram(state, {KORVAN_EMPTY_WITH_LIBRARIES}, dir);
}
BENCHMARK(BM_EmptyProgramWithKorvanLibraries)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvan
