#include "sound/audio_output.h"

#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

namespace korvan {
namespace {

// Under wine the tests get ALSA's null device (tests/windows), so that the
// blocks really go to a device and come back from it.
TEST(AudioOutputWin32Test, OpensTheDeviceAndQueuesWhileItPlays) {
  if (waveOutGetNumDevs() == 0) GTEST_SKIP() << "no sound device";
  std::unique_ptr<AudioOutput> speaker = AudioOutput::Open();
  ASSERT_NE(speaker, nullptr);
  speaker->Tone(100, 55);
  speaker->Play({{440, 100, 20}, {0, 0, 50}, {880, 30, 0}});
  // Blocks that have played are handed back while new ones queue.
  for (int i = 0; i < 50; ++i) {
    speaker->Tone(1000 + i * 10, 20);
    Sleep(2);
  }
  speaker->Play({});
  // Closed while sound still plays.
  speaker.reset();
  EXPECT_NE(AudioOutput::Open(), nullptr);
}

}  // namespace
}  // namespace korvan
