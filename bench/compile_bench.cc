// What one "/COMPILE" of a full settings file costs: in the process, and as
// the real program started and ended, next to the floor of starting and
// ending a C++ program that does nothing (bare, and with KORVAN's libraries).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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

// Runs `command` (the program, then its arguments) in `directory` as a shell
// would, its output to /dev/null, and waits for it. The exit status, or -1.
int RunToEnd(const std::vector<std::string>& command, const std::filesystem::path& directory) {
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
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void RunProgram(benchmark::State& state, const std::vector<std::string>& command,
                const ScratchDirectory& dir) {
  for (auto _ : state) {
    if (RunToEnd(command, dir.path()) != 0) {
      state.SkipWithError("the program did not end with status 0");
      break;
    }
  }
}

// The file is rewritten in its written form by each run, still 16 channels.
void BM_CompileAsProcess(benchmark::State& state) {
  const ScratchDirectory dir;
  dir.Write(kSettingsFileName, FullSettingsFile());
  RunProgram(state, {KORVAN_PROGRAM, "/COMPILE"}, dir);
  if (!std::filesystem::exists(dir.path() / kSheetFileName)) {
    state.SkipWithError("no programming sheet was written");
  }
}
BENCHMARK(BM_CompileAsProcess)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_EmptyProgramAsProcess(benchmark::State& state) {
  const ScratchDirectory dir;
  RunProgram(state, {KORVAN_EMPTY_PROGRAM}, dir);
}
BENCHMARK(BM_EmptyProgramAsProcess)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The empty program again, loading the shared libraries that KORVAN loads.
void BM_EmptyProgramWithKorvanLibraries(benchmark::State& state) {
  const ScratchDirectory dir;
  RunProgram(state, {KORVAN_EMPTY_WITH_LIBRARIES}, dir);
}
BENCHMARK(BM_EmptyProgramWithKorvanLibraries)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvan
