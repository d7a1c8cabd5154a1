// How fast the switch-code engine and one "/COMPILE" run are.
#include <benchmark/benchmark.h>

#include <bitset>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "channels/settings_file.h"
#include "console/memory_file_system.h"
#include "console/real_file_system.h"
#include "engine/codec.h"
#include "panel/batch_mode.h"

namespace korvan {
namespace {

// All 24,576 settings: every code of every band.
std::vector<SwitchSequence> AllSettings() {
  std::vector<SwitchSequence> settings;
  for (const Band& band : BandPlan()) {
    for (int code = 0; code <= kMaxChannelCode; ++code) {
      settings.push_back(std::bitset<13>(code).to_string() + band.switch14 + band.switch15);
    }
  }
  return settings;
}

void BM_DecodeAllChannels(benchmark::State& state) {
  const std::vector<SwitchSequence> settings = AllSettings();
  for (auto _ : state) {
    for (const SwitchSequence& setting : settings) {
      benchmark::DoNotOptimize(DecodeSequence(setting));
    }
  }
  state.SetItemsProcessed(state.iterations() * settings.size());
}
BENCHMARK(BM_DecodeAllChannels);

void BM_EncodeAllChannels(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const SwitchSequence& setting : AllSettings()) {
    texts.push_back(FrequencyText(DecodeSequence(setting)));
  }
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(EncodeFrequency(text));
  }
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_EncodeAllChannels);

// Decode, write as text, encode again: what the sheet and guide do per channel.
void BM_RoundTripAllChannels(benchmark::State& state) {
  const std::vector<SwitchSequence> settings = AllSettings();
  for (auto _ : state) {
    for (const SwitchSequence& setting : settings) {
      benchmark::DoNotOptimize(EncodeFrequency(FrequencyText(DecodeSequence(setting))));
    }
  }
  state.SetItemsProcessed(state.iterations() * settings.size());
}
BENCHMARK(BM_RoundTripAllChannels);

std::string FullSettingsFile() {
  const char* frequencies[] = {"10.745", "51.7",    "143.745", "184.7",  "409.6625", "512.05",
                               "30.0025", "146.52", "27.1",    "460.0125", "155.25", "162.55",
                               "146.0",  "453.3",   "154.43",  "33.18"};
  std::string text = "; sixteen channels\r\n[KORVAN]\r\n";
  for (int channel = 1; channel <= 16; ++channel) {
    text += "chan = \"" + std::to_string(channel) + "\" freq = \"" + frequencies[channel - 1] +
            "\" tag = \"" + std::string(50, static_cast<char>('A' + channel)) + "\"\r\n";
  }
  return text;
}

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void BM_CompileInMemory(benchmark::State& state) {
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
BENCHMARK(BM_CompileInMemory);

// Includes creating, flushing to disk and renaming the two files.
void BM_CompileOnDisk(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "korvan-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string settings = FullSettingsFile();
  NullBuffer sink;
  std::ostream out(&sink);
  RealFileSystem files(pattern);
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(fs::path(pattern) / kSettingsFileName, std::ios::binary) << settings;
    state.ResumeTiming();
    ChannelMemory memory;
    benchmark::DoNotOptimize(RunBatchMode(files, memory, out, out));
  }
  fs::remove_all(pattern);
}
BENCHMARK(BM_CompileOnDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvan
