#include "term/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "pc/system_clock.h"
#include "screen/console.h"
#include "screen/size_notice.h"
#include "term/color_depth.h"
#include "term/terminal_style.h"

// Last: curses defines macros with common names.
#include <curses.h>

namespace korvan {
namespace {

constexpr int kRows = Console::kRows;
constexpr int kColumns = Console::kColumns;
// Where the screen does not stand, the window is PC black, not the
// terminal's own background (which may be white).
constexpr Cell kBlack{' ', 0x00};
constexpr std::uint8_t kNoticeAttr = 0x07;
constexpr const char* kHowToQuit = "ALT+X or CTRL+C quits";

// rxvt-unicode may take xterm's cursor colour sequences, but its terminfo
// entry does not say so: they are asked, and used only where it answers.
constexpr const char* kXtermSetCursorColor = "\x1b]12;%p1%s\x07";

// A terminfo string capability, "" when the terminal lacks it.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

bool Flag(const char* name) { return tigetflag(name) > 0; }

bool TerminalNameStartsWith(const char* prefix) {
  const char* name = std::getenv("TERM");
  return name != nullptr && std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

// GNU screen, and not a tmux inside it: its programs share the shell's
// screen unless the user switched "altscreen" on, which cannot be asked.
// Every row of a window of `rows` erased in the current colours, the cursor
// left at the top: row by row, because GNU screen keeps a screen cleared
// whole in its scrollback, and KORVAN's last frame does not belong there.
std::string BlankWindow(int rows) {
  std::string bytes;
  for (int row = rows; row >= 1; --row) bytes += "\x1b[" + std::to_string(row) + "H\x1b[K";
  return bytes;
}

bool InGnuScreen() {
  return !Environment("STY").empty() && Environment("TMUX").empty() &&
         TerminalNameStartsWith("screen");
}

// A colour as a terminal writes it ("rgb:ffff/ffff/ffff", "#fff"); anything
// else is not sent back to it.
bool IsColorSpec(const std::string& text) {
  if (text.empty() || text.size() > 40) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           c == ':' || c == '/' || c == '#' || c == '.';
  });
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
  const char* noColor = std::getenv("NO_COLOR");
  const bool colors = noColor == nullptr || noColor[0] == '\0';
  std::unique_ptr<TerminalBackend> backend(new TerminalBackend(utf8, colors, std::move(input)));
  if (!backend->Start(error)) return nullptr;
  return backend;
}

TerminalBackend::TerminalBackend(bool utf8, bool colors, InputOptions input)
    : utf8_(utf8),
      colorsWanted_(colors),
      terminalPalette_(input.terminalPalette),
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
  // Before curses switches screens: GNU screen may or may not do so.
  const bool gnuScreen = InGnuScreen();
  if (gnuScreen) PushShellLinesUp();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* term = std::getenv("TERM");
    *error = std::string("the terminal type \"") + (term ? term : "") + "\" is unknown";
    return false;
  }
  set_term(screen_);
  altScreen_ = !gnuScreen && !Capability("smcup").empty();
  if (!altScreen_ && !gnuScreen) PushShellLinesUp();
  SetInputMode();
  ReadOutputCapabilities();
  frame_.emplace(Traits());
  // xterm's terminal types switch its 8-bit meta mode on, which sends
  // Alt+letter as one byte; KORVAN leaves that mode alone and asks for Esc
  // and the letter instead, where the terminal has the mode for it.
  inputModes_ = InputModes({.mouse = mouse_,
                            .askMetaSendsEscape = Capability("smm").find("1034") != std::string::npos,
                            .askCursorColor = !setCursorColor_.empty()});
  signals_.SetCrashRestore(CrashRestoreBytes(), shellMode_);
  EnterProgramScreen();
  FitToWindow();
  SendInputModes(inputModes_.Take());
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

void TerminalBackend::PushShellLinesUp() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row < 2) return;
  // From the cursor's row, as many line feeds as the window has rows less
  // one bring that row to the top: everything above it is in the scrollback.
  WriteToTerminal(std::string(size.ws_row - 1, '\n'));
}

void TerminalBackend::ReadOutputCapabilities() {
  depth_ = ChooseColorDepth({.colorsWanted = colorsWanted_,
                             .terminalPalette = terminalPalette_,
                             .hasColors = has_colors(),
                             .colors = tigetnum("colors"),
                             .directColor = Flag("RGB") || tigetnum("RGB") > 0 || Flag("Tc"),
                             .colorTerm = Environment("COLORTERM"),
                             .terminalName = Environment("TERM")});
  bell_ = Capability("bel");
  hideCursor_ = Capability("civis");
  showCursor_ = Capability("cnorm");
  setCursorStyle_ = Capability("Ss");
  resetCursorStyle_ = Capability("Se");
  if (resetCursorStyle_.empty()) setCursorStyle_.clear();  // never leave a shape behind
  // The cursor takes the colour of the text under it, so that it shows on
  // the black entry field whatever the terminal's own cursor colour.
  if (depth_ != ColorDepth::kNone) {
    setCursorColor_ = Capability("Cs");
    resetCursorColor_ = Capability("Cr");
    if (setCursorColor_.empty() && TerminalNameStartsWith("rxvt")) {
      setCursorColor_ = kXtermSetCursorColor;
    }
  }
}

TerminalTraits TerminalBackend::Traits() const {
  TerminalTraits traits;
  traits.utf8 = utf8_;
  traits.depth = depth_;
  traits.enterLineDrawing = Capability("smacs");
  traits.exitLineDrawing = Capability("rmacs");
  // "acsc" pairs each VT100 line-drawing key with the character that shows
  // it in the terminal's set; a key it leaves out is drawn as its ASCII
  // stand-in.
  const std::string pairs = Capability("acsc");
  if (!utf8_ && !traits.enterLineDrawing.empty() && !traits.exitLineDrawing.empty()) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
      const auto key = static_cast<unsigned char>(pairs[i]);
      if (key < traits.lineDrawing.size()) traits.lineDrawing[key] = pairs[i + 1];
    }
  }
  traits.lastCellScrolls = Flag("am") && !Flag("xenl");
  return traits;
}

std::string TerminalBackend::CrashRestoreBytes() const {
  return resetCursorStyle_ + restoreCursorColor_ + inputModes_.RestoreBytes() +
         Capability("sgr0") + showCursor_ + Capability("rmcup") +
         (altScreen_ ? "" : BlankWindow(windowRows_));
}

TerminalBackend::~TerminalBackend() {
  const bool started = screen_ != nullptr;
  if (started) {
    GiveBack();
    delscreen(screen_);
  }
  signals_.Uninstall();
  if (keepScreen_ && started) {
    WriteToTerminal(KeptScreenText(shown_, cursor_.row - 1, utf8_, depth_));
  }
}

void TerminalBackend::GiveBack() {
  // Curses knows nothing of the frames: the colours, the cursor's
  // visibility, shape and colour are put back here. The input modes go
  // while still on the program's screen: the keyboard protocol keeps a
  // stack of modes for each screen.
  std::string out = inputModes_.GiveBack();
  frame_->AppendPlain(out);
  out += showCursor_;
  if (styleChanged_) out += resetCursorStyle_;
  if (colorChanged_) out += restoreCursorColor_;
  WriteToTerminal(out);
  styleChanged_ = colorChanged_ = false;
  emittedStyle_ = emittedColor_ = -1;
  shownVisible_ = -1;
  cursorColorSettled_ = false;
  userCursorColor_.clear();
  restoreCursorColor_.clear();
  endwin();
  // Our last frame is still there: the shell gets the window back blank, in
  // its own colours, with its lines above in the scrollback.
  if (!altScreen_) WriteToTerminal(Capability("sgr0") + BlankWindow(windowRows_));
  // Keys typed meanwhile and terminal replies must not land in the shell.
  tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &shellMode_);
}

void TerminalBackend::TakeBack() {
  if (!altScreen_) PushShellLinesUp();
  reset_prog_mode();
  decoder_ = KeyDecoder(utf8_, altKeys_);
  EnterProgramScreen();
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
  const Cell cell{ch, attr};
  shown_[(row - 1) * kColumns + (col - 1)] = cell;
  if (layout_.Shows(row, col)) {
    frame_->Put(layout_.WindowRow(row), layout_.WindowColumn(col), cell);
  }
  unflushed_ = true;
}

void TerminalBackend::PlaceCursor(TextCursor cursor) {
  cursor = OnScreen(cursor);
  if (cursor == cursor_) return;
  cursor_ = cursor;
  unflushed_ = true;
}

void TerminalBackend::Flush() {
  // A waiting program flushes often; most times there is nothing new.
  if (!unflushed_) return;
  unflushed_ = false;
  // In a small window the part shown may change with every frame.
  const WindowLayout layout = LayoutFor(windowRows_, windowColumns_, NonBlankBox(shown_));
  if (!(layout == layout_)) {
    layout_ = layout;
    PlaceAll();
  }
  const bool visible = cursor_.visible && layout_.Shows(cursor_.row, cursor_.col);
  std::string out;
  out.swap(pending_);
  if (!visible && shownVisible_ != 0) {
    out += hideCursor_;
    shownVisible_ = 0;
  }
  std::optional<TerminalPosition> cursor;
  if (visible) cursor = {layout_.WindowRow(cursor_.row), layout_.WindowColumn(cursor_.col)};
  frame_->AppendFrame(out, cursor);
  if (visible) AppendCursor(out);
  WriteToTerminal(out);
}

void TerminalBackend::AppendCursor(std::string& out) {
  if (shownVisible_ != 1) {
    out += showCursor_;
    shownVisible_ = 1;
    emittedStyle_ = -1;  // showing the cursor may reset its blinking
  }
  const int style = CursorStyleFor(cursor_.startLine, cursor_.stopLine);
  if (!setCursorStyle_.empty() && style != emittedStyle_) {
    if (const char* bytes = tiparm(setCursorStyle_.c_str(), style)) out += bytes;
    emittedStyle_ = style;
    styleChanged_ = true;
  }
  const int color = shown_[(cursor_.row - 1) * kColumns + (cursor_.col - 1)].attr & 15;
  if (!restoreCursorColor_.empty() && color != emittedColor_) {
    if (const char* bytes = tiparm(setCursorColor_.c_str(), PcColorSpec(color).c_str())) {
      out += bytes;
    }
    emittedColor_ = color;
    colorChanged_ = true;
  }
}

// The whole frame goes out in one write: the terminal never shows half of it.
void TerminalBackend::WriteToTerminal(const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
    } else if (count < 0 && errno == EAGAIN) {
      pollfd ready = {STDOUT_FILENO, POLLOUT, 0};
      poll(&ready, 1, -1);
    } else if (count == 0 || errno != EINTR) {
      return;  // the terminal is gone; reading from it will tell
    }
  }
}

bool TerminalBackend::NeedsFullRedraw() {
  const bool needed = needsFullRedraw_;
  needsFullRedraw_ = false;
  return needed;
}

void TerminalBackend::EnterProgramScreen() {
  // Without a screen to switch to, curses would only clear the window,
  // which GNU screen keeps in its scrollback; the first frame paints every
  // cell anyway.
  if (!altScreen_) return;
  wnoutrefresh(stdscr);
  doupdate();
}

void TerminalBackend::FitToWindow() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    windowRows_ = size.ws_row;
    windowColumns_ = size.ws_col;
    resizeterm(windowRows_, windowColumns_);
  } else if (windowRows_ == 0) {
    windowRows_ = LINES;
    windowColumns_ = COLS;
  }
  // Whatever the terminal showed may be gone: it may have been smaller for
  // a while, or another program drew on it. Paint all of it.
  frame_->Reset(windowRows_, windowColumns_);
  layout_ = LayoutFor(windowRows_, windowColumns_, NonBlankBox(shown_));
  PlaceAll();
  needsFullRedraw_ = true;
  unflushed_ = true;
  Flush();
}

void TerminalBackend::PlaceAll() {
  for (int row = 0; row < windowRows_; ++row) {
    for (int col = 0; col < windowColumns_; ++col) frame_->Put(row, col, kBlack);
  }
  if (!layout_.fits) {
    PlaceNotice();
    return;
  }
  for (int row = layout_.firstRow; row <= layout_.lastRow; ++row) {
    for (int col = layout_.firstCol; col <= layout_.lastCol; ++col) {
      frame_->Put(layout_.WindowRow(row), layout_.WindowColumn(col),
                  shown_[(row - 1) * kColumns + (col - 1)]);
    }
  }
}

void TerminalBackend::PlaceNotice() {
  for (const NoticeLine& line : SizeNoticeLines(windowColumns_, windowRows_,
                                                 layout_.neededColumns, layout_.neededRows,
                                                 kHowToQuit)) {
    for (std::size_t k = 0; k < line.text.size(); ++k) {
      frame_->Put(line.row, line.col + static_cast<int>(k),
                  Cell{static_cast<std::uint8_t>(line.text[k]), kNoticeAttr});
    }
  }
}

// Keyboard.

std::optional<InputEvent> TerminalBackend::ReadInput(int timeoutMs) {
  const bool untilKey = timeoutMs == kUntilKey;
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
        // keys and clicks are dropped rather than acted on blind; but ALT+X
        // ends KORVAN as Ctrl+C does, and Esc closes what is open, which
        // may then fit.
        case DecodedKey::Kind::kKey:
          if (layout_.fits || key->key == keys::kEsc) return key->key;
          if (key->key == keys::kAltX) {
            terminationRequested_ = true;
            return std::nullopt;
          }
          continue;
        case DecodedKey::Kind::kClick:
          if (const std::optional<Click> click = ScreenClick(key->click)) return *click;
          continue;
      }
    }
    if (timedOut) return std::nullopt;
    const std::int64_t now = MonotonicMs();
    // Without a deadline the wait sleeps until a byte or a signal comes, or
    // a pending Esc settles.
    int waitMs = untilKey ? -1 : static_cast<int>(std::max<std::int64_t>(0, deadline - now));
    const int settleMs = decoder_.MsUntilSettled(now);
    const bool untilDeadline = settleMs < 0 || (!untilKey && settleMs >= waitMs);
    if (!untilDeadline) waitMs = settleMs;
    if (!WaitForInput(waitMs) && untilDeadline) timedOut = true;
  }
}

void TerminalBackend::AnswerTerminal() {
  while (const std::optional<TerminalReport> report = decoder_.NextReport()) {
    if (report->kind == TerminalReport::Kind::kCursorColor && IsColorSpec(report->text)) {
      userCursorColor_ = report->text;
    }
    const InputModes::Reply reply = inputModes_.Answer(*report);
    if (reply.keyReports) decoder_.SwitchAtNextAttributes(*reply.keyReports);
    SendInputModes(reply.bytes);
    if (reply.firstAnswersIn) SettleCursorColor();
  }
}

void TerminalBackend::SettleCursorColor() {
  if (cursorColorSettled_ || setCursorColor_.empty()) return;
  cursorColorSettled_ = true;
  restoreCursorColor_ = resetCursorColor_;
  if (!userCursorColor_.empty()) {
    if (const char* bytes = tiparm(setCursorColor_.c_str(), userCursorColor_.c_str())) {
      restoreCursorColor_ = bytes;
    }
  }
  signals_.SetCrashRestore(CrashRestoreBytes(), shellMode_);
  // A cursor that shows takes its colour now, while the program waits.
  unflushed_ = true;
  Flush();
}

void TerminalBackend::SendInputModes(const std::string& bytes) {
  if (bytes.empty()) return;
  WriteToTerminal(bytes);
  signals_.SetCrashRestore(CrashRestoreBytes(), shellMode_);
}

// Clicks outside the screen (on the black around it, the row a window of 24
// leaves out, or the notice) touch nothing.
std::optional<Click> TerminalBackend::ScreenClick(Click terminalCell) const {
  const std::optional<ScreenCell> cell =
      layout_.ScreenCellAt(terminalCell.row - 1, terminalCell.col - 1);
  if (!cell) return std::nullopt;
  return Click{cell->row, cell->col};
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
  // The bell goes out with the next frame.
  pending_ += bell_;
  unflushed_ = true;
  if (AudioOutput* audio = Audio()) audio->Tone(pitchHz, durationMs);
}

void TerminalBackend::PlayTones(const std::vector<ToneSpan>& tones) {
  if (AudioOutput* audio = Audio()) audio->Play(tones);
}

AudioOutput* TerminalBackend::Audio() {
  // Opened at the first sound rather than at the start: a session that never
  // sounds never loads SDL2 and the audio libraries it brings, about 6 MB.
  // The device keeps the stderr they may write to away from the screen.
  if (!audioOpened_) {
    audio_ = AudioOutput::Open();
    audioOpened_ = true;
  }
  return audio_.get();
}

std::int64_t TerminalBackend::MonotonicMs() { return SteadyMilliseconds(); }

WallTime TerminalBackend::LocalTime() { return LocalWallTime(); }

WallTime TerminalBackend::CurrentLocalTime() { return LocalWallTime(); }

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
