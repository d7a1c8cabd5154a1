// What one "/COMPILE" of a full settings file costs: in the process, and as
// the real program started and ended, next to the floor of starting and
// ending a C++ program that does nothing (linked statically, the floor; and
// linked against the shared C++ library, bare and with KORVAN's libraries).
// The programs' peak resident memory comes along.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/full_settings.h"
#include "channels/programming_sheet.h"
#include "channels/settings_file.h"
#include "files/real_file_system.h"
#include "panel/batch_mode.h"
#include "testing/memory_file_system.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void BM_CompileInProcess_MemoryFiles(benchmark::State& state) {
  const std::string settings = FullSettingsFile();
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) {
    MemoryFileSystem files;
    files.SetFile(kSettingsFileName, settings);
    ChannelMemory memory;
    benchmark::DoNotOptimize(RunBatchMode(files, memory, out, out));
  }
}
BENCHMARK(BM_CompileInProcess_MemoryFiles)->Unit(benchmark::kMicrosecond);

// Includes creating, flushing to disk and renaming the two files.
void BM_CompileInProcess_RealFiles(benchmark::State& state) {
  const ScratchDirectory dir;
  const std::string settings = FullSettingsFile();
  NullBuffer sink;
  std::ostream out(&sink);
  RealFileSystem files(dir.path().string());
  for (auto _ : state) {
    state.PauseTiming();
    dir.Write(kSettingsFileName, settings);
    state.ResumeTiming();
    ChannelMemory memory;
    benchmark::DoNotOptimize(RunBatchMode(files, memory, out, out));
  }
}
BENCHMARK(BM_CompileInProcess_RealFiles)->Unit(benchmark::kMicrosecond);

struct Ended {
  int status = -1;  // the exit status, or -1 when it did not end by exiting
  double peakResidentMb = 0;
};

// Runs `command` (the program, then its arguments) in `directory` as a shell
// would, its output to /dev/null, and waits for it.
Ended RunToEnd(const std::vector<std::string>& command, const std::filesystem::path& directory) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || chdir(directory.c_str()) != 0) _exit(127);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return {};
  constexpr double kKbPerMb = 1024;
  return {WEXITSTATUS(status), static_cast<double>(usage.ru_maxrss) / kKbPerMb};
}

void RunProgram(benchmark::State& state, const std::vector<std::string>& command,
                const ScratchDirectory& dir) {
  double peakResidentMb = 0;
  for (auto _ : state) {
    const Ended ended = RunToEnd(command, dir.path());
    if (ended.status != 0) {
      state.SkipWithError("the program did not end with status 0");
      break;
    }
    peakResidentMb = std::max(peakResidentMb, ended.peakResidentMb);
  }
  state.counters["peak_resident_mb"] = peakResidentMb;
}

// The first run puts the settings file in its written form, and the later
// ones leave it so: a /COMPILE after KORVAN itself saved the channels. The
// programming sheet is replaced, and synced, by every run.
void CompileAsProcess(benchmark::State& state, const ScratchDirectory& dir) {
  dir.Write(kSettingsFileName, FullSettingsFile());
  RunProgram(state, {KORVAN_PROGRAM, "/COMPILE"}, dir);
  if (!std::filesystem::exists(dir.path() / kSheetFileName)) {
    state.SkipWithError("no programming sheet was written");
  }
}

// The program's own cost, without the disk's.
void BM_CompileAsProcess_FilesInMemory(benchmark::State& state) {
  const std::optional<std::filesystem::path> memory = InMemoryDirectory();
  if (!memory) {
    state.SkipWithError("no file system in memory (/dev/shm) on this machine");
    return;
  }
  CompileAsProcess(state, ScratchDirectory(*memory));
}
BENCHMARK(BM_CompileAsProcess_FilesInMemory)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_CompileAsProcess_FilesOnDisk(benchmark::State& state) {
  CompileAsProcess(state, ScratchDirectory());
}
BENCHMARK(BM_CompileAsProcess_FilesOnDisk)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_EmptyStaticProgramAsProcess(benchmark::State& state) {
  const ScratchDirectory dir;
  RunProgram(state, {KORVAN_EMPTY_STATIC_PROGRAM}, dir);
}
BENCHMARK(BM_EmptyStaticProgramAsProcess)->UseRealTime()->Unit(benchmark::kMicrosecond);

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
