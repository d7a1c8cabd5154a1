// KORVAN on a real pseudo-terminal: the bytes it sends for one key, and the
// CPU it takes while it waits for the next one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/full_settings.h"
#include "bench/process_usage.h"
#include "bench/pty_session.h"
#include "channels/settings_file.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

using std::chrono::milliseconds;
using Clock = PtySession::Clock;

// Keys as an xterm sends them.
constexpr std::string_view kF1 = "\x1bOP";
constexpr std::string_view kCtrlP = "\x10";
constexpr std::string_view kAltR = "\x1br";

// The screen counts as drawn once no byte has come for this long.
constexpr milliseconds kQuiet{300};
// Generous bounds for a loaded machine; reaching one means a fault.
constexpr milliseconds kPatience{20'000};
constexpr milliseconds kIdleSpan{3'000};

// KORVAN started in a directory of its own with all 16 channels programmed,
// waiting in the frequency field.
class KorvanOnTerminal {
 public:
  KorvanOnTerminal() : session_(KORVAN_PROGRAM, WithFullSettings(dir_).path().string()) {}

  // Past the logo (two seconds) with the panel drawn and the screen quiet.
  bool AtPanel() {
    return session_.Started() && session_.WaitForText("Enter Frequency:", kPatience) && Settle();
  }
  // Sends `keys` and waits until `marker` (if any) has shown and the screen
  // is quiet.
  bool Enter(std::string_view keys, std::string_view marker) {
    session_.Send(keys);
    return session_.WaitForText(marker, kPatience) && Settle();
  }
  PtySession& session() { return session_; }

 private:
  static const ScratchDirectory& WithFullSettings(const ScratchDirectory& dir) {
    dir.Write(kSettingsFileName, FullSettingsFile());
    return dir;
  }
  bool Settle() { return session_.ReadUntilQuiet(kQuiet, kPatience).settled; }

  ScratchDirectory dir_;
  PtySession session_;
};

double Seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

// The answer to one key depends on where in the program's 50 ms wait for
// keys it lands (a frame may go out halfway through the drawing), so the keys
// are spread 10 ms apart over that span: the bytes per key on average, the
// least and the most; the time is that of the last byte of an answer, on
// average.
void ReportAnswers(benchmark::State& state, KorvanOnTerminal& korvan,
                   const std::vector<std::string_view>& keys) {
  std::size_t total = 0, least = SIZE_MAX, most = 0;
  Clock::duration waited{};
  milliseconds offset{0};
  for (std::string_view key : keys) {
    korvan.session().ReadFor(offset);
    offset = (offset + milliseconds(10)) % milliseconds(50);
    const Clock::time_point sent = Clock::now();
    korvan.session().Send(key);
    const PtySession::Output answer = korvan.session().ReadUntilQuiet(kQuiet, kPatience);
    if (!answer.settled || answer.bytes.empty()) {
      state.SkipWithError("no quiet answer to the key");
      return;
    }
    waited += answer.lastByte - sent;
    total += answer.bytes.size();
    least = std::min(least, answer.bytes.size());
    most = std::max(most, answer.bytes.size());
  }
  const double samples = static_cast<double>(keys.size());
  state.SetIterationTime(Seconds(waited) / samples);
  state.counters["bytes"] = static_cast<double>(total) / samples;
  state.counters["bytes_min"] = static_cast<double>(least);
  state.counters["bytes_max"] = static_cast<double>(most);
}

void BM_TerminalBytes_TypedDigit(benchmark::State& state) {
  for (auto _ : state) {
    KorvanOnTerminal korvan;
    if (!korvan.AtPanel()) {
      state.SkipWithError("the panel did not come up");
      break;
    }
    ReportAnswers(state, korvan, {"1", "4", "6", "5", "2"});
  }
}
BENCHMARK(BM_TerminalBytes_TypedDigit)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TerminalBytes_ReverseLookupToggle(benchmark::State& state) {
  for (auto _ : state) {
    KorvanOnTerminal korvan;
    // From 146.52 each toggle of switch 1 moves the frequency, so that the
    // knob and the LED digits are redrawn, as in use.
    if (!korvan.AtPanel() || !korvan.Enter("146.52\r", "") ||
        !korvan.Enter(kAltR, "Reverse Lookup")) {
      state.SkipWithError("the reverse lookup did not come up");
      break;
    }
    ReportAnswers(state, korvan, {" ", " ", " ", " ", " "});
  }
}
BENCHMARK(BM_TerminalBytes_ReverseLookupToggle)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// CPU as a share of one core while KORVAN waits, after `key` has opened the
// mode that shows `marker` (no key: the frequency field). Wake-ups are those
// of the main thread; bytes are whatever it writes meanwhile.
void BM_IdleCpu(benchmark::State& state, std::string_view key, std::string_view marker) {
  for (auto _ : state) {
    KorvanOnTerminal korvan;
    if (!korvan.AtPanel() || (!key.empty() && !korvan.Enter(key, marker))) {
      state.SkipWithError("the mode did not come up");
      break;
    }
    const pid_t pid = korvan.session().Pid();
    const std::optional<ProcessUsage> before = ReadProcessUsage(pid);
    const Clock::time_point start = Clock::now();
    const PtySession::Output meanwhile = korvan.session().ReadFor(kIdleSpan);
    const double span = Seconds(Clock::now() - start);
    const std::optional<ProcessUsage> after = ReadProcessUsage(pid);
    if (!before || !after || !meanwhile.settled) {
      state.SkipWithError("KORVAN ended while it should wait");
      break;
    }
    state.SetIterationTime(span);
    state.counters["cpu_percent"] = 100 * (after->cpuSeconds - before->cpuSeconds) / span;
    state.counters["wakeups_per_s"] =
        static_cast<double>(after->contextSwitches - before->contextSwitches) / span;
    state.counters["bytes"] = static_cast<double>(meanwhile.bytes.size());
  }
}
BENCHMARK_CAPTURE(BM_IdleCpu, frequency_field, "", "")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleCpu, help_box, kF1, "KORVAN Help")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleCpu, viewer, kCtrlP, "ESC to exit")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleCpu, reverse_lookup, kAltR, "Reverse Lookup")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvan
