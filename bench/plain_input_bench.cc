// Plain mode fed one line without an end, as from /dev/zero: what it holds
// is bounded by the longest line it keeps, not by the input's length.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "testing/child_process.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

// A sparse file of zeros costs the disk nothing and reads as /dev/zero does,
// but ends, so that the run ends too.
void BM_PlainModeLineOfZeros(benchmark::State& state) {
  const ScratchDirectory dir;
  const std::filesystem::path zeros = dir.path() / "zeros";
  std::ofstream(zeros).close();
  std::filesystem::resize_file(zeros, static_cast<std::uintmax_t>(state.range(0)) << 20);
  double peakResidentMb = 0;
  for (auto _ : state) {
    const testing::Ended ended = testing::RunToEnd(
        {KORVAN_PROGRAM, "--plain"}, {.directory = dir.path().string(), .input = zeros.string()});
    if (ended.status != 0) {
      state.SkipWithError("plain mode did not end with status 0");
      break;
    }
    peakResidentMb = std::max(peakResidentMb, ended.peakResidentMb);
    state.SetIterationTime(ended.milliseconds / 1000);
  }
  state.counters["input_mb"] = static_cast<double>(state.range(0));
  state.counters["peak_resident_mb"] = peakResidentMb;
}
BENCHMARK(BM_PlainModeLineOfZeros)->Arg(16)->Arg(256)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvan
