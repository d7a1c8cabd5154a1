// KORVAN on a real pseudo-terminal: the bytes and writes it sends for one
// key, and the CPU and wake-ups it takes while it waits for the next one,
// each beside its floor: the bytes of the cells the key changed, one write,
// no wake-up.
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
#include "modes/main_loop.h"
#include "panel/program_state.h"
#include "pc/code_page_437.h"
#include "screen/keys.h"
#include "testing/headless_backend.h"
#include "testing/memory_file_system.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

using std::chrono::milliseconds;
using Clock = PtySession::Clock;

// Keys as an xterm sends them.
constexpr std::string_view kF1 = "\x1bOP";
constexpr std::string_view kCtrlP = "\x10";
constexpr std::string_view kAltR = "\x1br";

// A colour code as a terminal takes it, ESC [ 9 3 ; 4 0 m.
constexpr std::size_t kColorCodeBytes = 8;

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

// The cells the console hands over in answer to each key, without a
// terminal: what a frame has to change at the least.
class ChangedCells : public HeadlessBackend {
 public:
  void WriteCell(int, int, std::uint8_t ch, std::uint8_t attr) override {
    written_.push_back({ch, attr});
  }
  std::optional<InputEvent> ReadInput(int timeoutMs) override {
    answers_.push_back(std::move(written_));
    written_.clear();
    return HeadlessBackend::ReadInput(timeoutMs);
  }
  // The first holds the start-up; each later one the answer to a key.
  const std::vector<std::vector<Cell>>& Answers() const { return answers_; }

 private:
  std::vector<Cell> written_;
  std::vector<std::vector<Cell>> answers_;
};

// The bytes of the changed cells: each glyph in UTF-8, and a colour code
// wherever the colour changes from one changed cell to the next. Moving the
// cursor between them is left out: this is the floor no frame goes below.
std::size_t FloorBytes(const std::vector<Cell>& cells) {
  std::size_t bytes = 0;
  std::optional<std::uint8_t> attr;
  for (const Cell& cell : cells) {
    bytes += EncodeUtf8(Cp437ToUnicode(cell.ch)).size();
    if (attr != cell.attr) bytes += kColorCodeBytes;
    attr = cell.attr;
  }
  return bytes;
}

// The floor of the last `answered` keys of `script`, on average, run through
// the main loop without a terminal.
double FloorOfAnswers(const std::vector<Key>& script, std::size_t answered) {
  ChangedCells backend;
  for (const Key& key : script) backend.AddKey(key);
  Console console(backend);
  MemoryFileSystem files;
  ProgramState state = MakeProgramState();
  Program program{console, files, state};
  try {
    MainLoop(program);
  } catch (const ScriptExhausted&) {
    // The script has been answered.
  }
  const std::vector<std::vector<Cell>>& answers = backend.Answers();
  std::size_t total = 0;
  for (std::size_t i = answers.size() - answered; i < answers.size(); ++i) {
    total += FloorBytes(answers[i]);
  }
  return static_cast<double>(total) / static_cast<double>(answered);
}

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::Char(static_cast<std::uint8_t>(c)));
  return keys;
}

// Each key is sent once the screen is quiet; the bytes and the write calls
// of its answer, on average, the least and the most bytes, and the time of
// the last byte of an answer, on average. Each answer is one frame.
void ReportAnswers(benchmark::State& state, KorvanOnTerminal& korvan,
                   const std::vector<std::string_view>& keys, double floorBytes) {
  std::size_t total = 0, least = SIZE_MAX, most = 0;
  long writes = 0;
  Clock::duration waited{};
  for (std::string_view key : keys) {
    const std::optional<ProcessUsage> before = ReadProcessUsage(korvan.session().Pid());
    const Clock::time_point sent = Clock::now();
    korvan.session().Send(key);
    const PtySession::Output answer = korvan.session().ReadUntilQuiet(kQuiet, kPatience);
    const std::optional<ProcessUsage> after = ReadProcessUsage(korvan.session().Pid());
    if (!answer.settled || answer.bytes.empty() || !before || !after) {
      state.SkipWithError("no quiet answer to the key");
      return;
    }
    waited += answer.lastByte - sent;
    total += answer.bytes.size();
    least = std::min(least, answer.bytes.size());
    most = std::max(most, answer.bytes.size());
    writes += after->writeCalls - before->writeCalls;
  }
  const double samples = static_cast<double>(keys.size());
  const double bytes = static_cast<double>(total) / samples;
  const double writesPerFrame = static_cast<double>(writes) / samples;
  state.SetIterationTime(Seconds(waited) / samples);
  state.counters["bytes"] = bytes;
  state.counters["bytes_min"] = static_cast<double>(least);
  state.counters["bytes_max"] = static_cast<double>(most);
  state.counters["bytes_floor"] = floorBytes;
  state.counters["bytes_ratio"] = bytes / floorBytes;
  state.counters["writes"] = writesPerFrame;
  state.counters["writes_floor"] = 1;
  state.counters["writes_ratio"] = writesPerFrame;
}

void BM_TerminalBytes_TypedDigit(benchmark::State& state) {
  for (auto _ : state) {
    KorvanOnTerminal korvan;
    if (!korvan.AtPanel()) {
      state.SkipWithError("the panel did not come up");
      break;
    }
    ReportAnswers(state, korvan, {"1", "4", "6", "5", "2"}, FloorOfAnswers(Typed("14652"), 5));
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
    std::vector<Key> script = Typed("146.52\r");
    script.push_back(keys::kAltR);
    for (int i = 0; i < 5; ++i) script.push_back(keys::kSpace);
    ReportAnswers(state, korvan, {" ", " ", " ", " ", " "}, FloorOfAnswers(script, 5));
  }
}
BENCHMARK(BM_TerminalBytes_ReverseLookupToggle)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// CPU as a share of one core while KORVAN waits, after `key` has opened the
// mode that shows `marker` (no key: the frequency field). Wake-ups are those
// of the main thread, with a floor of none; bytes are whatever it writes
// meanwhile.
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
    state.counters["wakeups_floor"] = 0;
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
