// Writing "101GUIDE.LST" once the tune is over, next to what copying a file of
// the same size costs on this machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "channels/guide_writer.h"
#include "files/real_file_system.h"
#include "screen/console.h"
#include "screen/keys.h"
#include "testing/forwarding_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/scratch_directory.h"
#include "views/frequency_guide.h"

namespace korvan {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kGuideBytes = 1'811'018;

// The real clock for the work, so that the screen is handed over at the
// console's frame rate (to no terminal); waits (the tune) pass at once. Esc
// answers the closing question.
class BenchBackend : public Backend {
 public:
  std::optional<InputEvent> ReadInput(int) override { return keys::kEsc; }
  std::int64_t MonotonicMs() override {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        Clock::now().time_since_epoch());
    return now.count() + skippedMs_;
  }
  WallTime LocalTime() override { return {}; }
  void Sleep(int ms) override { skippedMs_ += ms; }

 private:
  std::int64_t skippedMs_ = 0;
};

// Times the guide file's whole-file replace: the part of the writing after
// the tune that waits on the disk (written beside, synced, renamed).
class TimedFiles : public testing::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  FileStatus ReplaceWhole(const std::string& name, std::string_view bytes) override {
    const Clock::time_point start = Clock::now();
    FileStatus written = ForwardingFileSystem::ReplaceWhole(name, bytes);
    writingSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    return written;
  }
  double writingSeconds = 0;
};

void RunGuide(benchmark::State& state, FileSystem& target) {
  for (auto _ : state) {
    BenchBackend backend;
    Console console(backend);
    TimedFiles files(target);
    TuneQueue tunes;
    GenerateGuide(console, files, tunes);
    state.SetIterationTime(files.writingSeconds);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kGuideBytes));
}

void BM_GuideAfterTheTune_MemoryFiles(benchmark::State& state) {
  MemoryFileSystem files;
  RunGuide(state, files);
  if (files.FileBytes(kGuideFileName).value_or("").size() != kGuideBytes) {
    state.SkipWithError("the guide came out with the wrong size");
  }
}
BENCHMARK(BM_GuideAfterTheTune_MemoryFiles)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GuideAfterTheTune_RealFile(benchmark::State& state) {
  const ScratchDirectory dir;
  RealFileSystem files(dir.path().string());
  RunGuide(state, files);
  if (std::filesystem::file_size(dir.path() / kGuideFileName) != kGuideBytes) {
    state.SkipWithError("the guide came out with the wrong size");
  }
}
BENCHMARK(BM_GuideAfterTheTune_RealFile)->UseManualTime()->Unit(benchmark::kMillisecond);

// The guide's bytes alone, built in memory.
void BM_GuideBytesOnly(benchmark::State& state) {
  for (auto _ : state) {
    const std::string text = GuideText([](std::string_view) {});
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kGuideBytes));
}
BENCHMARK(BM_GuideBytesOnly)->Unit(benchmark::kMillisecond);

// The yardstick: copying a file of the guide's size on the same disk.
void BM_CopyFileOfTheSameSize(benchmark::State& state) {
  const ScratchDirectory dir;
  dir.Write("copy_source.bin", std::string(kGuideBytes, 'x'));
  const std::filesystem::path source = dir.path() / "copy_source.bin";
  const std::filesystem::path target = dir.path() / "copy_target.bin";
  for (auto _ : state) {
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kGuideBytes));
}
BENCHMARK(BM_CopyFileOfTheSameSize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvan
