#include "wincon/console_backend.h"

#include <windows.h>

#include <algorithm>

#include "wincon/console_keys.h"

namespace korvan {
namespace {

constexpr int kRows = ConsoleFrame::kRows;
constexpr int kColumns = ConsoleFrame::kColumns;
constexpr WORD kBlankAttributes = 0x07;
constexpr DWORD kRecordsPerRead = 64;
// Key records, resizes, Ctrl+C as an event and, unless the user said
// --no-mouse, mouse records: no line editing, no echo and no quick-edit
// selection, which would stop the program while the user drags across its
// window.
constexpr DWORD kInputMode = ENABLE_WINDOW_INPUT | ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS;
constexpr Key kCtrlC = Key::Char(3);
// A wait without a deadline still looks at the window's size this often,
// for the consoles that do not report a window that changes size.
constexpr int kSizeCheckMs = 250;

static_assert(control_state::kLeftAlt == LEFT_ALT_PRESSED &&
              control_state::kRightAlt == RIGHT_ALT_PRESSED &&
              control_state::kLeftCtrl == LEFT_CTRL_PRESSED &&
              control_state::kRightCtrl == RIGHT_CTRL_PRESSED &&
              control_state::kShift == SHIFT_PRESSED && control_state::kNumLock == NUMLOCK_ON &&
              control_state::kEnhanced == ENHANCED_KEY);
static_assert(virtual_key::kMenu == VK_MENU && virtual_key::kEscape == VK_ESCAPE &&
              virtual_key::kClear == VK_CLEAR && virtual_key::kPrior == VK_PRIOR &&
              virtual_key::kDown == VK_DOWN && virtual_key::kInsert == VK_INSERT &&
              virtual_key::kDelete == VK_DELETE && virtual_key::kNumpad0 == VK_NUMPAD0 &&
              virtual_key::kNumpad9 == VK_NUMPAD9 && virtual_key::kF1 == VK_F1 &&
              virtual_key::kF12 == VK_F12 && virtual_key::kPacket == VK_PACKET);

HANDLE OpenConsoleFile(const wchar_t* name) {
  const HANDLE handle =
      CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

SHORT Short(int value) { return static_cast<SHORT>(value); }

// The height the console gives the cursor for the scan lines it covers.
DWORD CursorSize(const TextCursor& cursor) {
  return static_cast<DWORD>(CursorSizePercent(cursor.startLine, cursor.stopLine));
}

}  // namespace

std::unique_ptr<WinConsoleBackend> WinConsoleBackend::Open(std::string* error,
                                                           const InputOptions& input) {
  std::unique_ptr<WinConsoleBackend> backend(new WinConsoleBackend(input.mouse));
  if (!backend->Start(error)) return nullptr;
  return backend;
}

bool WinConsoleBackend::Start(std::string* error) {
  // The console itself, also when standard input or output is redirected.
  input_ = OpenConsoleFile(L"CONIN$");
  userBuffer_ = OpenConsoleFile(L"CONOUT$");  // the buffer active now
  DWORD mode = 0;
  if (input_ == nullptr || userBuffer_ == nullptr || !GetConsoleMode(input_, &mode)) {
    *error = "the program needs a console";
    return false;
  }
  userInputMode_ = mode;
  buffer_ =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer_ == INVALID_HANDLE_VALUE) buffer_ = nullptr;
  if (buffer_ == nullptr) {
    *error = "cannot create a console screen buffer";
    return false;
  }
  // Before the user's buffer goes out of sight, so that every way out from
  // here on brings it back.
  if (!control_.Install(error)) return false;
  control_.SetCrashRestore(userBuffer_, input_, userInputMode_);
  tookOver_ = true;
  SetConsoleMode(input_, kInputMode | (mouse_ ? ENABLE_MOUSE_INPUT : 0));
  if (!SetConsoleActiveScreenBuffer(buffer_)) {
    *error = "cannot show a console screen buffer";
    return false;
  }
  FitToWindow();
  return true;
}

WinConsoleBackend::~WinConsoleBackend() { GiveBack(); }

void WinConsoleBackend::GiveBack() {
  if (tookOver_) {
    SetConsoleActiveScreenBuffer(userBuffer_);
    SetConsoleMode(input_, userInputMode_);
    // Keys typed meanwhile must not land in the shell.
    FlushConsoleInputBuffer(input_);
  }
  control_.Uninstall();
  if (keepScreen_ && tookOver_) {
    const std::u16string text = frame_.RowsText(cursor_.row - 1);
    DWORD written = 0;
    WriteConsoleW(userBuffer_, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
  for (void* handle : {buffer_, userBuffer_, input_}) {
    if (handle != nullptr) CloseHandle(handle);
  }
  buffer_ = userBuffer_ = input_ = nullptr;
}

// Display.

void WinConsoleBackend::WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  frame_.Put(row, col, ch, attr);
}

void WinConsoleBackend::PlaceCursor(TextCursor cursor) {
  cursor = OnScreen(cursor);
  if (cursor == cursor_) return;
  cursor_ = cursor;
  cursorChanged_ = true;
}

void WinConsoleBackend::Flush() {
  if (tooSmall_) return;  // the cells wait in the frame for a window that fits
  WriteChangedCells();
  ShowCursor();
}

void WinConsoleBackend::WriteChangedCells() {
  const std::optional<CellRectangle> changed = frame_.TakeChanged();
  if (!changed) return;
  const int width = changed->right - changed->left + 1;
  const int height = changed->bottom - changed->top + 1;
  std::vector<CHAR_INFO> block(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const ConsoleCell& cell = frame_.At(changed->top + row, changed->left + col);
      CHAR_INFO& out = block[row * width + col];
      out.Char.UnicodeChar = static_cast<WCHAR>(cell.glyph);
      out.Attributes = cell.attributes;
    }
  }
  SMALL_RECT region{Short(screenLeft_ + changed->left), Short(screenTop_ + changed->top),
                    Short(screenLeft_ + changed->right), Short(screenTop_ + changed->bottom)};
  WriteConsoleOutputW(buffer_, block.data(), COORD{Short(width), Short(height)}, COORD{0, 0},
                      &region);
}

void WinConsoleBackend::ShowCursor() {
  if (!cursorChanged_) return;
  cursorChanged_ = false;
  const bool visible = cursor_.visible && !tooSmall_;
  CONSOLE_CURSOR_INFO info{CursorSize(cursor_), visible ? TRUE : FALSE};
  SetConsoleCursorInfo(buffer_, &info);
  if (visible) {
    SetConsoleCursorPosition(
        buffer_, COORD{Short(screenLeft_ + cursor_.col - 1), Short(screenTop_ + cursor_.row - 1)});
  }
}

void WinConsoleBackend::FitToWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return;
  const SHORT columns = info.srWindow.Right - info.srWindow.Left + 1;
  const SHORT rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  // A buffer bigger than its window would scroll; one of the window's size
  // keeps the screen where the user sees it.
  if ((info.dwSize.X != columns || info.dwSize.Y != rows) &&
      SetConsoleScreenBufferSize(buffer_, COORD{columns, rows})) {
    GetConsoleScreenBufferInfo(buffer_, &info);
  }
  windowLeft_ = info.srWindow.Left;
  windowTop_ = info.srWindow.Top;
  windowColumns_ = info.srWindow.Right - info.srWindow.Left + 1;
  windowRows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
  tooSmall_ = windowColumns_ < kColumns || windowRows_ < kRows;
  // In a larger window the screen stands in its middle, on black, as on a
  // Unix terminal.
  screenLeft_ = windowLeft_ + std::max(0, (windowColumns_ - kColumns) / 2);
  screenTop_ = windowTop_ + std::max(0, (windowRows_ - kRows) / 2);
  Repaint();
}

bool WinConsoleBackend::WindowSizeChanged() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(buffer_, &info)) return false;
  return info.srWindow.Right - info.srWindow.Left + 1 != windowColumns_ ||
         info.srWindow.Bottom - info.srWindow.Top + 1 != windowRows_;
}

void WinConsoleBackend::Repaint() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (GetConsoleScreenBufferInfo(buffer_, &info)) {
    const DWORD length = static_cast<DWORD>(info.dwSize.X) * info.dwSize.Y;
    DWORD done = 0;
    FillConsoleOutputCharacterW(buffer_, L' ', length, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(buffer_, kBlankAttributes, length, COORD{0, 0}, &done);
  }
  cursorChanged_ = true;
  if (!tooSmall_) {
    frame_.MarkAllChanged();
    Flush();
    return;
  }
  const std::vector<ConsoleCell> notice = SizeNoticeCells(windowColumns_, windowRows_);
  std::vector<CHAR_INFO> block(notice.size());
  for (std::size_t i = 0; i < notice.size(); ++i) {
    block[i].Char.UnicodeChar = static_cast<WCHAR>(notice[i].glyph);
    block[i].Attributes = notice[i].attributes;
  }
  SMALL_RECT region{Short(windowLeft_), Short(windowTop_), Short(windowLeft_ + windowColumns_ - 1),
                    Short(windowTop_ + windowRows_ - 1)};
  WriteConsoleOutputW(buffer_, block.data(), COORD{Short(windowColumns_), Short(windowRows_)},
                      COORD{0, 0}, &region);
  CONSOLE_CURSOR_INFO hidden{CursorSize(cursor_), FALSE};
  SetConsoleCursorInfo(buffer_, &hidden);
}

// Keyboard.

std::optional<InputEvent> WinConsoleBackend::ReadInput(int timeoutMs) {
  const bool untilKey = timeoutMs == kUntilKey;
  const std::int64_t deadline = MonotonicMs() + std::max(0, timeoutMs);
  bool looked = false;
  for (;;) {
    if (TerminationRequested()) return std::nullopt;
    if (!events_.empty()) {
      const InputEvent event = events_.front();
      events_.pop_front();
      return event;
    }
    const std::int64_t left = deadline - MonotonicMs();
    if (untilKey) {
      Pump(kSizeCheckMs);
      continue;
    }
    if (looked && left <= 0) return std::nullopt;
    Pump(static_cast<int>(std::max<std::int64_t>(0, left)));
    looked = true;
  }
}

bool WinConsoleBackend::TerminationRequested() {
  if (control_.Terminating()) terminationRequested_ = true;
  return terminationRequested_;
}

void WinConsoleBackend::Pump(int waitMs) {
  const HANDLE handles[2] = {input_, control_.WakeEvent()};
  const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, static_cast<DWORD>(waitMs));
  if (woken == WAIT_OBJECT_0) {
    TakeInput();
  } else if (woken == WAIT_FAILED) {
    terminationRequested_ = true;  // the console is gone
  }
  // Not every console reports a window that changes size.
  if (WindowSizeChanged()) FitToWindow();
}

void WinConsoleBackend::TakeInput() {
  DWORD waiting = 0;
  if (!GetNumberOfConsoleInputEvents(input_, &waiting) || waiting == 0) return;
  INPUT_RECORD records[kRecordsPerRead];
  DWORD count = 0;
  if (!ReadConsoleInputW(input_, records, kRecordsPerRead, &count)) {
    terminationRequested_ = true;
    return;
  }
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      FitToWindow();
      continue;
    }
    if (record.EventType == MOUSE_EVENT) {
      const MOUSE_EVENT_RECORD& mouse = record.Event.MouseEvent;
      TakeMouse({mouse.dwMousePosition.X, mouse.dwMousePosition.Y, mouse.dwButtonState,
                 mouse.dwEventFlags});
      continue;
    }
    if (record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const std::optional<Key> pc =
        PcKeyFor({key.bKeyDown != FALSE, key.wVirtualKeyCode, key.wVirtualScanCode,
                  static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState});
    if (!pc) continue;
    // Ctrl+C comes as an event; should a console hand it over as a key, it
    // still asks the program to end.
    if (*pc == kCtrlC) {
      terminationRequested_ = true;
      return;
    }
    events_.insert(events_.end(), std::max<WORD>(1, key.wRepeatCount), *pc);
  }
}

void WinConsoleBackend::TakeMouse(const ConsoleMouseRecord& record) {
  const std::optional<Click> click = ClickFor(record, mouseButtons_, screenLeft_, screenTop_);
  mouseButtons_ = record.buttons;
  // Behind the notice of a window too small the screen is not to be seen.
  if (click && !tooSmall_) events_.push_back(*click);
}

// Speaker and clock: the machine's, but the wait takes in input.

void WinConsoleBackend::Tone(int pitchHz, double durationMs) {
  if (speaker_.HasDevice()) {
    speaker_.Tone(pitchHz, durationMs);
  } else {
    MessageBeep(0xFFFFFFFF);  // the system's own beep, as a terminal rings its bell
  }
}

void WinConsoleBackend::Sleep(int ms) {
  // Input is taken in meanwhile, so that a resize or a request to end is
  // answered while the program waits on the clock; keys stay queued.
  const std::int64_t deadline = MonotonicMs() + std::max(0, ms);
  for (;;) {
    const std::int64_t left = deadline - MonotonicMs();
    if (left <= 0 || TerminationRequested()) return;
    Pump(static_cast<int>(left));
  }
}

}  // namespace korvan
