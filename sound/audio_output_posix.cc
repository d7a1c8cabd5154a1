#include "sound/audio_output.h"

#ifdef KORVAN_HAVE_SDL2
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace korvan {

#ifdef KORVAN_HAVE_SDL2

struct AudioOutput::Device {
  SDL_AudioDeviceID id;
};

namespace {

constexpr int kSampleRate = 44100;
// About 23 ms a buffer: a beep starts without a noticeable delay.
constexpr Uint16 kBufferSamples = 1024;

// The sound drivers below SDL (ALSA above all) write their complaints
// straight to standard error, which would land on the full-screen display;
// while the device is opened or closed they go nowhere.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

void DropLogMessage(void*, int, SDL_LogPriority, const char*) {}

// The sound library and the fifty libraries behind it are loaded only when a
// device is wanted, so that "/COMPILE" and the tests start without them.
struct SoundLibrary {
  decltype(&SDL_LogSetOutputFunction) LogSetOutputFunction = nullptr;
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
  bool loaded = false;
};

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

const SoundLibrary& Sdl() {
  static const SoundLibrary library = [] {
    SoundLibrary l;
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return l;
    l.loaded = Find(handle, "SDL_LogSetOutputFunction", l.LogSetOutputFunction) &&
               Find(handle, "SDL_SetHint", l.SetHint) &&
               Find(handle, "SDL_InitSubSystem", l.InitSubSystem) &&
               Find(handle, "SDL_QuitSubSystem", l.QuitSubSystem) &&
               Find(handle, "SDL_OpenAudioDevice", l.OpenAudioDevice) &&
               Find(handle, "SDL_CloseAudioDevice", l.CloseAudioDevice) &&
               Find(handle, "SDL_PauseAudioDevice", l.PauseAudioDevice) &&
               Find(handle, "SDL_QueueAudio", l.QueueAudio) &&
               Find(handle, "SDL_GetQueuedAudioSize", l.GetQueuedAudioSize);
    return l;
  }();
  return library;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open() {
  const SoundLibrary& sdl = Sdl();
  if (!sdl.loaded) return nullptr;
  QuietStandardError quiet;
  sdl.LogSetOutputFunction(DropLogMessage, nullptr);
  // Ctrl+C, SIGTERM and SIGHUP belong to the program's own exit path.
  sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  // No callback: samples are queued, and SDL converts them for the device.
  const SDL_AudioDeviceID device = sdl.OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  sdl.PauseAudioDevice(device, 0);
  return std::unique_ptr<AudioOutput>(
      new AudioOutput(std::make_unique<Device>(Device{device}), kSampleRate));
}

AudioOutput::~AudioOutput() {
  QuietStandardError quiet;
  Sdl().CloseAudioDevice(device_->id);
  Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Queue(const std::vector<std::int16_t>& samples) {
  if (samples.empty()) return;
  Sdl().QueueAudio(device_->id, samples.data(),
                   static_cast<Uint32>(samples.size() * sizeof samples[0]));
}

std::size_t AudioOutput::QueuedSamples() const {
  return Sdl().GetQueuedAudioSize(device_->id) / sizeof(std::int16_t);
}

#else  // built without a sound library: there is never a device

struct AudioOutput::Device {};

std::unique_ptr<AudioOutput> AudioOutput::Open() { return nullptr; }
AudioOutput::~AudioOutput() = default;
void AudioOutput::Queue(const std::vector<std::int16_t>&) {}
std::size_t AudioOutput::QueuedSamples() const { return 0; }

#endif

AudioOutput::AudioOutput(std::unique_ptr<Device> device, int sampleRate)
    : device_(std::move(device)), voice_(sampleRate) {}

}  // namespace korvan
