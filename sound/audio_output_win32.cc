// The sound device on Windows: waveOut, which every Windows has, so that
// the program needs no DLL beside it.
#include "sound/audio_output.h"

#include <windows.h>

#include <mmsystem.h>

#include <list>
#include <utility>

namespace korvan {
namespace {

constexpr int kSampleRate = 44100;
constexpr WORD kBitsPerSample = 16;

}  // namespace

// Each queued block stays with the device until it has played: waveOut
// reads the samples from where they are.
struct AudioOutput::Device {
  struct Block {
    std::vector<std::int16_t> samples;
    WAVEHDR header{};
  };

  explicit Device(HWAVEOUT opened) : handle(opened) {}
  ~Device() {
    waveOutReset(handle);  // hands back every block, played or not
    for (Block& block : blocks) waveOutUnprepareHeader(handle, &block.header, sizeof block.header);
    waveOutClose(handle);
  }

  std::size_t UnplayedSamples() const {
    std::size_t unplayed = 0;
    for (const Block& block : blocks) {
      if (!(block.header.dwFlags & WHDR_DONE)) unplayed += block.samples.size();
    }
    return unplayed;
  }

  void ReleasePlayed() {
    blocks.remove_if([this](Block& block) {
      if (!(block.header.dwFlags & WHDR_DONE)) return false;
      waveOutUnprepareHeader(handle, &block.header, sizeof block.header);
      return true;
    });
  }

  HWAVEOUT handle;
  std::list<Block> blocks;  // in the order they play; their addresses never move
};

std::unique_ptr<AudioOutput> AudioOutput::Open() {
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = kSampleRate;
  format.wBitsPerSample = kBitsPerSample;
  format.nBlockAlign = format.nChannels * kBitsPerSample / 8;
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  HWAVEOUT handle = nullptr;
  if (waveOutOpen(&handle, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    return nullptr;
  }
  return std::unique_ptr<AudioOutput>(
      new AudioOutput(std::make_unique<Device>(handle), kSampleRate));
}

AudioOutput::AudioOutput(std::unique_ptr<Device> device, int sampleRate)
    : device_(std::move(device)), voice_(sampleRate) {}

AudioOutput::~AudioOutput() = default;

// Whole blocks still queued count as unplayed: waveOut tells only when a
// block is done, which errs on the side of a beep more dropped.
std::size_t AudioOutput::QueuedSamples() const { return device_->UnplayedSamples(); }

void AudioOutput::Queue(const std::vector<std::int16_t>& samples) {
  device_->ReleasePlayed();
  if (samples.empty()) return;
  Device::Block& block = device_->blocks.emplace_back();
  block.samples = samples;
  block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
  block.header.dwBufferLength = static_cast<DWORD>(block.samples.size() * sizeof block.samples[0]);
  const HWAVEOUT handle = device_->handle;
  if (waveOutPrepareHeader(handle, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
    device_->blocks.pop_back();
    return;
  }
  if (waveOutWrite(handle, &block.header, sizeof block.header) != MMSYSERR_NOERROR) {
    waveOutUnprepareHeader(handle, &block.header, sizeof block.header);
    device_->blocks.pop_back();
  }
}

}  // namespace korvan
