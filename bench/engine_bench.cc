// How fast the switch-code engine turns every channel of all three bands.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/codec.h"

namespace korvan {
namespace {

// All 24,576 settings: every code of every band.
std::vector<SwitchSetting> AllSettings() {
  std::vector<SwitchSetting> settings;
  for (const Band& band : BandPlan()) {
    for (int code = 0; code <= kMaxChannelCode; ++code) settings.emplace_back(code, band);
  }
  return settings;
}

void BM_DecodeAllChannels(benchmark::State& state) {
  const std::vector<SwitchSetting> settings = AllSettings();
  for (auto _ : state) {
    for (const SwitchSetting& setting : settings) {
      benchmark::DoNotOptimize(DecodeSequence(setting));
    }
  }
  state.SetItemsProcessed(state.iterations() * settings.size());
}
BENCHMARK(BM_DecodeAllChannels);

void BM_EncodeAllChannels(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const SwitchSetting& setting : AllSettings()) {
    texts.push_back(FrequencyText(DecodeSequence(setting).Mhz()));
  }
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(EncodeFrequency(text));
  }
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_EncodeAllChannels);

// Decode, write as text, encode again: what the sheet and guide do per channel.
void BM_RoundTripAllChannels(benchmark::State& state) {
  const std::vector<SwitchSetting> settings = AllSettings();
  for (auto _ : state) {
    for (const SwitchSetting& setting : settings) {
      benchmark::DoNotOptimize(EncodeFrequency(FrequencyText(DecodeSequence(setting).Mhz())));
    }
  }
  state.SetItemsProcessed(state.iterations() * settings.size());
}
BENCHMARK(BM_RoundTripAllChannels);

}  // namespace
}  // namespace korvan
