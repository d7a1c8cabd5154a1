// KORVAN's screen, keyboard and speaker on the Windows console, through the
// console API itself: the cells go out with WriteConsoleOutputW, the keys
// come in as key records with their virtual keys and scan codes. KORVAN draws
// on a screen buffer of its own and makes the user's buffer the active one
// again on every way out: the destructor, Ctrl+C, Ctrl+Break, a closing
// window and a crash.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/backend.h"
#include "screen/device_speaker.h"
#include "screen/machine_clock.h"
#include "wincon/console_control.h"
#include "wincon/console_frame.h"
#include "wincon/console_mouse.h"

namespace korvan {

class WinConsoleBackend : public Backend {
 public:
  // Takes over the console the program runs in; nullptr with a one-line
  // reason when it has none. The console reports Alt with the keys' own
  // scan codes, and clicks of the main button unless `input` says no mouse.
  static std::unique_ptr<WinConsoleBackend> Open(std::string* error,
                                                 const InputOptions& input = {});
  ~WinConsoleBackend() override;
  WinConsoleBackend(const WinConsoleBackend&) = delete;
  WinConsoleBackend& operator=(const WinConsoleBackend&) = delete;

  // Once the user's buffer is back, the rows of the last screen above the
  // cursor are written on it as text, so that they outlive the program.
  void KeepScreenAfterExit() { keepScreen_ = true; }

  void WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) override;
  void PlaceCursor(TextCursor cursor) override;
  void Flush() override;

  std::optional<InputEvent> ReadInput(int timeoutMs) override;
  bool TerminationRequested() override;

  void Tone(int pitchHz, double durationMs) override;
  void PlayTones(const std::vector<ToneSpan>& tones) override { speaker_.PlayTones(tones); }

  std::int64_t MonotonicMs() override { return clock_.MonotonicMs(); }
  WallTime LocalTime() override { return clock_.LocalTime(); }
  void Sleep(int ms) override;

 private:
  explicit WinConsoleBackend(bool mouse) : mouse_(mouse) {}
  bool Start(std::string* error);
  void GiveBack();

  // Sizes the buffer to its window and paints all of it anew.
  void FitToWindow();
  bool WindowSizeChanged();
  void Repaint();
  void WriteChangedCells();
  void ShowCursor();

  // Waits up to `waitMs` for console input or a control event, and takes in
  // the records that arrived: keys and clicks are queued, size changes answered.
  void Pump(int waitMs);
  void TakeInput();
  // Queues the click a mouse record makes, if it makes one.
  void TakeMouse(const ConsoleMouseRecord& record);

  ConsoleControl control_;
  void* input_ = nullptr;       // the console input (HANDLE)
  void* userBuffer_ = nullptr;  // the screen buffer the user had active
  void* buffer_ = nullptr;      // KORVAN's own
  unsigned long userInputMode_ = 0;
  bool tookOver_ = false;  // the input mode and the active buffer are KORVAN's

  ConsoleFrame frame_;
  int windowLeft_ = 0, windowTop_ = 0;
  int screenLeft_ = 0, screenTop_ = 0;  // where the screen's first cell stands
  int windowColumns_ = 0, windowRows_ = 0;
  bool tooSmall_ = false;
  TextCursor cursor_;
  bool cursorChanged_ = true;
  std::deque<InputEvent> events_;
  const bool mouse_;  // clicks asked of the console
  std::uint32_t mouseButtons_ = 0;  // held after the last mouse record
  bool terminationRequested_ = false;
  bool keepScreen_ = false;
  DeviceSpeaker speaker_;
  MachineClock clock_;
};

}  // namespace korvan
