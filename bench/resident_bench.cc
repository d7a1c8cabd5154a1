// The memory KORVAN holds while it waits in the frequency field of a real
// pseudo-terminal; the /COMPILE run's peak comes with its process benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

#include "bench/process_usage.h"
#include "bench/pty_session.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

using std::chrono::milliseconds;

// Generous bounds for a loaded machine; reaching one means a fault.
constexpr milliseconds kQuiet{300};
constexpr milliseconds kPatience{20'000};

void BM_ResidentAtThePanel(benchmark::State& state) {
  for (auto _ : state) {
    const ScratchDirectory dir;
    PtySession korvan(KORVAN_PROGRAM, dir.path().string());
    if (!korvan.Started() || !korvan.WaitForText("Enter Frequency:", kPatience) ||
        !korvan.ReadUntilQuiet(kQuiet, kPatience).settled) {
      state.SkipWithError("the panel did not come up");
      break;
    }
    const std::optional<ProcessUsage> usage = ReadProcessUsage(korvan.Pid());
    if (!usage) {
      state.SkipWithError("KORVAN ended while it should wait");
      break;
    }
    state.counters["resident_mb"] = usage->residentMb;
  }
}
BENCHMARK(BM_ResidentAtThePanel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvan
