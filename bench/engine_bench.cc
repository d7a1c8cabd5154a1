// How fast the switch-code engine turns every channel of all three bands.
#include <benchmark/benchmark.h>

#include <bitset>
#include <string>
#include <vector>

#include "engine/codec.h"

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

}  // namespace
}  // namespace korvan
