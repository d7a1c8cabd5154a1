#include "term/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "screen/code_page_437.h"
#include "screen/console.h"
#include "screen/size_notice.h"
#include "term/narrow_glyphs.h"
#include "term/terminal_style.h"

// Last: curses defines macros with common names.
#include <curses.h>

namespace korvan {
namespace {

constexpr int kRows = Console::kRows;
constexpr int kColumns = Console::kColumns;

// A terminfo string capability, "" when the terminal lacks it.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

// Sends a capability that curses has no call for. putp writes through
// stdio, which curses does not flush.
void PutCapability(const char* value) {
  putp(value);
  std::fflush(stdout);
}

// Sends bytes as they are, behind what curses has written so far.
void SendBytes(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

std::unique_ptr<TerminalBackend> TerminalBackend::Open(std::string* error, InputOptions input) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "standard input and output must be a terminal";
    return nullptr;
  }
  // Only the character set: numbers keep the C locale's decimal point.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend(utf8, std::move(input)));
  if (!backend->Start(error)) return nullptr;
  return backend;
}

TerminalBackend::TerminalBackend(bool utf8, InputOptions input)
    : utf8_(utf8),
      mouse_(input.mouse),
      altKeys_(std::move(input.altKeys)),
      decoder_(utf8, altKeys_),
      inputModes_({.mouse = mouse_}) {
  shown_.fill(Cell{});
}

bool TerminalBackend::Start(std::string* error) {
  if (tcgetattr(STDIN_FILENO, &shellMode_) != 0) {
    *error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
    return false;
  }
  // Before curses starts, so that it leaves these signals to us.
  if (!signals_.Install(error)) return false;
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    *error = std::string("the terminal type \"") + (term ? term : "") + "\" is unknown";
    return false;
  }
  set_term(screen_);
  SetInputMode();
  if (has_colors() && start_color() == OK) {
    hasColors_ = true;
    // Curses would take black for the terminal's own background and then
    // leave black backgrounds unsaid; with the default left open, every
    // colour is sent as it is.
    use_default_colors();
    sixteenColors_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
  }
  ReadCursorCapabilities();
  // xterm's terminal types switch its 8-bit meta mode on, which sends
  // Alt+letter as one byte; KORVAN leaves that mode alone and asks for Esc
  // and the letter instead, where the terminal has the mode for it.
  inputModes_ = InputModes(
      {.mouse = mouse_, .askMetaSendsEscape = Capability("smm").find("1034") != std::string::npos});
  signals_.SetCrashRestore(CrashRestoreBytes(), shellMode_);
  FitToWindow();
  SendInputModes(inputModes_.Take());
  audio_ = AudioOutput::Open();
  return true;
}

void TerminalBackend::SetInputMode() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // KeyDecoder reads the bytes
  typeahead(-1);  // draw even while keys wait
  // No flow control and no translation: Ctrl+S, Ctrl+Q and CR arrive as sent.
  termios mode;
  if (tcgetattr(STDIN_FILENO, &mode) == 0) {
    mode.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | INPCK);
    mode.c_cflag |= CS8;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  def_prog_mode();
}

void TerminalBackend::ReadCursorCapabilities() {
  setCursorStyle_ = Capability("Ss");
  resetCursorStyle_ = Capability("Se");
  if (resetCursorStyle_.empty()) setCursorStyle_.clear();  // never leave a shape behind
}

std::string TerminalBackend::CrashRestoreBytes() const {
  return resetCursorStyle_ + inputModes_.RestoreBytes() + Capability("sgr0") + Capability("cnorm") +
         Capability("rmcup");
}

TerminalBackend::~TerminalBackend() {
  const bool started = screen_ != nullptr;
  if (started) {
    GiveBack();
    delscreen(screen_);
  }
  signals_.Uninstall();
  if (keepScreen_ && started) {
    const std::string text = KeptScreenText(shown_, cursorRow_ - 1, utf8_);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

void TerminalBackend::GiveBack() {
  // While still on the program's screen: the keyboard protocol keeps a
  // stack of modes for each screen.
  SendBytes(inputModes_.GiveBack());
  if (styleChanged_) PutCapability(resetCursorStyle_.c_str());
  styleChanged_ = false;
  emittedStyle_ = -1;
  shownVisible_ = -1;
  endwin();
  // Keys typed meanwhile and terminal replies must not land in the shell.
  tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &shellMode_);
}

void TerminalBackend::TakeBack() {
  reset_prog_mode();
  decoder_ = KeyDecoder(utf8_, altKeys_);
  FitToWindow();
  SendInputModes(inputModes_.Take());
}

void TerminalBackend::Suspend() {
  GiveBack();
  kill(getpid(), SIGSTOP);
  signals_.TakeContinue();  // the continue that woke us is answered here
  TakeBack();
}

// Display.

void TerminalBackend::WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (row < 1 || row > kRows || col < 1 || col > kColumns) return;
  shown_[(row - 1) * kColumns + (col - 1)] = Cell{ch, attr};
  if (!tooSmall_) DrawCell(row, col);
  unflushed_ = true;
}

void TerminalBackend::DrawCell(int row, int col) {
  const Cell& cell = shown_[(row - 1) * kColumns + (col - 1)];
  const TerminalStyle style = StyleForAttribute(cell.attr, sixteenColors_);
  const attr_t attrs = (style.bold ? A_BOLD : 0) | (style.blink ? A_BLINK : 0);
  const short pair = PairFor(style.foreground, style.background);
  if (utf8_) {
    const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
    cchar_t wide;
    setcchar(&wide, glyph, attrs, pair, nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &wide);
  } else {
    const NarrowGlyph glyph = NarrowGlyphFor(cell.ch);
    const chtype base = glyph.lineDrawing ? NCURSES_ACS(glyph.lineDrawing)
                                          : static_cast<unsigned char>(glyph.ascii);
    mvwaddch(stdscr, row - 1, col - 1, base | attrs | COLOR_PAIR(pair));
  }
}

// Colour pairs are made as the screen first needs them, so that a terminal
// with few pairs still shows the combinations actually on screen.
short TerminalBackend::PairFor(int foreground, int background) {
  if (!hasColors_) return 0;
  short& pair = pairs_[foreground][background];
  if (pair == 0 && nextPair_ < COLOR_PAIRS) {
    init_pair(nextPair_, static_cast<short>(foreground), static_cast<short>(background));
    pair = nextPair_++;
  }
  return pair;
}

void TerminalBackend::PlaceCursor(int row, int col, bool visible, int startLine, int stopLine) {
  row = std::clamp(row, 1, kRows);
  col = std::clamp(col, 1, kColumns);
  if (row == cursorRow_ && col == cursorCol_ && visible == cursorVisible_ &&
      startLine == cursorStart_ && stopLine == cursorStop_) {
    return;
  }
  cursorRow_ = row;
  cursorCol_ = col;
  cursorVisible_ = visible;
  cursorStart_ = startLine;
  cursorStop_ = stopLine;
  unflushed_ = true;
}

void TerminalBackend::Flush() {
  // A waiting program flushes a hundred times a second; most have nothing new.
  if (!unflushed_) return;
  unflushed_ = false;
  const bool visible = cursorVisible_ && !tooSmall_;
  ShowCursor(visible);
  if (visible) wmove(stdscr, cursorRow_ - 1, cursorCol_ - 1);
  wnoutrefresh(stdscr);
  doupdate();
  const int style = CursorStyleFor(cursorStart_, cursorStop_);
  if (visible && !setCursorStyle_.empty() && style != emittedStyle_) {
    PutCapability(tiparm(setCursorStyle_.c_str(), style));
    emittedStyle_ = style;
    styleChanged_ = true;
  }
}

void TerminalBackend::ShowCursor(bool visible) {
  if (shownVisible_ == static_cast<int>(visible)) return;
  curs_set(visible ? 1 : 0);
  shownVisible_ = visible;
  // Showing the cursor may reset its blinking; ask for the style again.
  if (visible) emittedStyle_ = -1;
}

bool TerminalBackend::NeedsFullRedraw() {
  const bool needed = needsFullRedraw_;
  needsFullRedraw_ = false;
  return needed;
}

void TerminalBackend::FitToWindow() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  // Whatever the terminal showed may be gone: it may have been smaller for a
  // while, or another program drew on it, and the size curses knows may be
  // the one it has again, so that curses would send only what it thinks
  // changed. Paint all of it.
  clearok(curscr, TRUE);
  tooSmall_ = LINES < kRows || COLS < kColumns;
  Repaint();
}

void TerminalBackend::Repaint() {
  werase(stdscr);
  if (tooSmall_) {
    DrawNotice();
  } else {
    for (int row = 1; row <= kRows; ++row) {
      for (int col = 1; col <= kColumns; ++col) DrawCell(row, col);
    }
  }
  needsFullRedraw_ = true;
  unflushed_ = true;
  Flush();
}

void TerminalBackend::DrawNotice() {
  wattrset(stdscr, COLOR_PAIR(PairFor(7, 0)));
  for (const NoticeLine& line : SizeNoticeLines(COLS, LINES)) {
    mvwaddnstr(stdscr, line.row, line.col, line.text.data(), static_cast<int>(line.text.size()));
  }
  wattrset(stdscr, A_NORMAL);
}

// Keyboard.

std::optional<InputEvent> TerminalBackend::ReadInput(int timeoutMs) {
  const std::int64_t deadline = MonotonicMs() + std::max(0, timeoutMs);
  bool timedOut = false;
  for (;;) {
    HandleSignals();
    if (terminationRequested_) return std::nullopt;
    AnswerTerminal();
    if (std::optional<DecodedKey> key = decoder_.Next(MonotonicMs())) {
      switch (key->kind) {
        case DecodedKey::Kind::kInterrupt: terminationRequested_ = true; return std::nullopt;
        case DecodedKey::Kind::kSuspend: Suspend(); return std::nullopt;
        // Behind the notice of a window too small nothing can be seen, so
        // keys and clicks are read and dropped rather than acted on blind.
        case DecodedKey::Kind::kKey:
          if (!tooSmall_) return key->key;
          continue;
        case DecodedKey::Kind::kClick:
          if (!tooSmall_) {
            if (const std::optional<Click> click = ScreenClick(key->click)) return *click;
          }
          continue;
      }
    }
    if (timedOut) return std::nullopt;
    const std::int64_t now = MonotonicMs();
    int waitMs = static_cast<int>(std::max<std::int64_t>(0, deadline - now));
    const int settleMs = decoder_.MsUntilSettled(now);
    const bool untilDeadline = settleMs < 0 || settleMs >= waitMs;
    if (!untilDeadline) waitMs = settleMs;
    if (!WaitForInput(waitMs) && untilDeadline) timedOut = true;
  }
}

void TerminalBackend::AnswerTerminal() {
  while (const std::optional<TerminalReport> report = decoder_.NextReport()) {
    const InputModes::Reply reply = inputModes_.Answer(*report);
    if (reply.keyReports) decoder_.SwitchAtNextAttributes(*reply.keyReports);
    SendInputModes(reply.bytes);
  }
}

void TerminalBackend::SendInputModes(const std::string& bytes) {
  if (bytes.empty()) return;
  SendBytes(bytes);
  signals_.SetCrashRestore(CrashRestoreBytes(), shellMode_);
}

std::optional<Click> TerminalBackend::ScreenClick(Click terminalCell) const {
  if (terminalCell.row > kRows || terminalCell.col > kColumns) return std::nullopt;
  return terminalCell;
}

bool TerminalBackend::TerminationRequested() {
  if (signals_.Terminating()) terminationRequested_ = true;
  return terminationRequested_;
}

void TerminalBackend::HandleSignals() {
  if (signals_.Terminating()) terminationRequested_ = true;
  if (signals_.TakeStop()) Suspend();
  // Stopped and continued from outside: the shell may have changed the
  // modes and the screen meanwhile.
  if (signals_.TakeContinue()) TakeBack();
  if (signals_.TakeResize()) FitToWindow();
}

bool TerminalBackend::WaitForInput(int waitMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.WakeFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, waitMs);
  if (ready <= 0) return ready < 0;  // a signal broke the wait
  if (fds[1].revents != 0) signals_.DrainWake();
  if (fds[0].revents & POLLIN) {
    ReadBytes();
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    terminationRequested_ = true;  // the terminal is gone
  }
  return true;
}

void TerminalBackend::ReadBytes() {
  unsigned char buffer[256];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
    // End of input: a hung-up terminal would otherwise wake every poll.
    terminationRequested_ = true;
    return;
  }
  const std::int64_t now = MonotonicMs();
  for (ssize_t i = 0; i < count; ++i) decoder_.Feed(buffer[i], now);
}

// Bell and clock.

void TerminalBackend::Tone(int pitchHz, double durationMs) {
  beep();
  if (audio_) audio_->Tone(pitchHz, durationMs);
}

void TerminalBackend::PlayTones(const std::vector<ToneSpan>& tones) {
  if (audio_) audio_->Play(tones);
}

std::int64_t TerminalBackend::MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

WallTime TerminalBackend::LocalTime() {
  using namespace std::chrono;
  const system_clock::time_point now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  WallTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.millisecond =
      static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return t;
}

void TerminalBackend::Sleep(int ms) {
  // Signals still wake the wait, so that a resize, a suspend or a request to
  // end is answered while the program waits on the clock. Typed keys stay
  // queued for the next read.
  HandleSignals();
  pollfd wake = {signals_.WakeFd(), POLLIN, 0};
  if (poll(&wake, 1, std::max(0, ms)) > 0) signals_.DrainWake();
  HandleSignals();
}

}  // namespace korvan
