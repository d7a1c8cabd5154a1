#include "sound/audio_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "sound/square_wave.h"
#include "testing/scratch_directory.h"

namespace korvan {
namespace {

using SignalHandler = void (*)(int);

constexpr int kSampleRate = 44100;

SignalHandler HandlerOf(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

void UseDriver(const std::string& driver) {
  if (driver.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
  }
}

// "" is whatever sound driver the machine offers (often none, on a build
// machine); "dummy" is a device that always opens, so that the queue is used.
class AudioOutputDriver : public testing::TestWithParam<std::string> {
 protected:
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_P(AudioOutputDriver, SoundsWithoutPrintingOrTakingTheSignals) {
  UseDriver(GetParam());
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  SignalHandler before[3];
  for (int i = 0; i < 3; ++i) before[i] = HandlerOf(signals[i]);

  testing::internal::CaptureStderr();
  if (std::unique_ptr<AudioOutput> speaker = AudioOutput::Open()) {
    speaker->Tone(100, 55);
    speaker->Play({{440, 100, 20}, {0, 0, 50}});
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(HandlerOf(signals[i]), before[i]) << signals[i];
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioOutputDriver, testing::Values("", "dummy"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param.empty() ? std::string("MachineDefault") : info.param;
                         });

// What is sounded, and the samples the device must be given for it.
struct Sounding {
  const char* name;
  std::function<void(AudioOutput&)> sound;
  std::vector<std::int16_t> samples;
};

// SDL's "disk" driver is a device that writes what it plays to a file, in
// real time and in the format asked for (16-bit, one channel): the samples
// that reached the device are read back from there.
class AudioOutputOnDisk : public testing::TestWithParam<Sounding> {
 protected:
  void SetUp() override {
    UseDriver("disk");
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // The device plays silence until the first samples are queued; what it
  // wrote from the first sound on.
  std::vector<std::int16_t> WrittenFromTheFirstSound() const {
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::copy_n(bytes.data(), samples.size() * sizeof(std::int16_t),
                reinterpret_cast<char*>(samples.data()));
    const auto first = std::find_if(samples.begin(), samples.end(), [](auto s) { return s != 0; });
    return {first, samples.end()};
  }

  ScratchDirectory scratch_;
  const std::string file_ = (scratch_.path() / "device.raw").string();
};

TEST_P(AudioOutputOnDisk, TheDeviceGetsTheSquareWave) {
#ifndef KORVAN_HAVE_SDL2
  GTEST_SKIP() << "built without SDL2 (libsdl2-dev), so there is no sound device to write to";
#endif
  std::unique_ptr<AudioOutput> speaker = AudioOutput::Open();
  ASSERT_NE(speaker, nullptr) << "SDL's disk driver did not open";
  GetParam().sound(*speaker);

  const std::vector<std::int16_t>& expected = GetParam().samples;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (WrittenFromTheFirstSound().size() < expected.size() &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  speaker.reset();  // closes the device and its file

  std::vector<std::int16_t> written = WrittenFromTheFirstSound();
  ASSERT_GE(written.size(), expected.size()) << "the device did not play it all in 20 s";
  // Only silence follows, for as long as the device stayed open.
  EXPECT_TRUE(std::all_of(written.begin() + static_cast<std::ptrdiff_t>(expected.size()),
                          written.end(), [](std::int16_t s) { return s == 0; }));
  written.resize(expected.size());
  EXPECT_EQ(written, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, AudioOutputOnDisk,
    testing::Values(
        Sounding{"Beep", [](AudioOutput& out) { out.Tone(100, 55); },
                 SynthesizeTone(100, 55, kSampleRate)},
        Sounding{"TuneWithRests",
                 [](AudioOutput& out) { out.Play({{440, 100, 20}, {0, 0, 50}, {880, 30, 0}}); },
                 SynthesizeSquareWave({{440, 100, 20}, {0, 0, 50}, {880, 30, 0}}, kSampleRate)}),
    [](const testing::TestParamInfo<Sounding>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvan
