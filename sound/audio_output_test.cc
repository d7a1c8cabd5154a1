#include "sound/audio_output.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace korvan {
namespace {

using SignalHandler = void (*)(int);

SignalHandler HandlerOf(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

// "" is whatever sound driver the machine offers (often none, on a build
// machine); "dummy" is a device that always opens, so that the queue is used.
class AudioOutputDriver : public testing::TestWithParam<std::string> {};

TEST_P(AudioOutputDriver, SoundsWithoutPrintingOrTakingTheSignals) {
  if (GetParam().empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", GetParam().c_str(), 1);
  }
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

INSTANTIATE_TEST_SUITE_P(Drivers, AudioOutputDriver, testing::Values("", "dummy"));

}  // namespace
}  // namespace korvan
