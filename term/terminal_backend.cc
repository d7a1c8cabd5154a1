#include "term/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "term/color_depth.h"
#include "term/kept_screen.h"
#include "term/terminal_output.h"
#include "term/terminfo.h"

namespace korvan {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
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
      keyboard_(utf8, std::move(input.altKeys)),
      inputModes_({.mouse = mouse_}) {}

bool TerminalBackend::Start(std::string* error) {
  if (!session_.ReadShellMode(error)) return false;
  // Before curses starts, so that it leaves these signals to us.
  if (!signals_.Install(error)) return false;
  if (!session_.Start(error)) return false;
  depth_ = ReadColorDepth();
  bell_ = Capability("bel");
  display_.Start(TraitsFromTerminfo(utf8_, depth_), depth_ != ColorDepth::kNone);
  // xterm's terminal types switch its 8-bit meta mode on, which sends
  // Alt+letter as one byte; KORVAN leaves that mode alone and asks for Esc
  // and the letter instead, where the terminal has the mode for it.
  inputModes_ = InputModes({.mouse = mouse_,
                            .askMetaSendsEscape = Capability("smm").find("1034") != std::string::npos,
                            .askCursorColor = display_.Look().SetsColor()});
  SetCrashRestore();
  session_.EnterProgramScreen();
  display_.FitToWindow();
  SendInputModes(inputModes_.Take());
  return true;
}

ColorDepth TerminalBackend::ReadColorDepth() const {
  return ChooseColorDepth({.colorsWanted = colorsWanted_,
                           .terminalPalette = terminalPalette_,
                           .hasColors = HasColors(),
                           .colors = Number("colors"),
                           .directColor = Flag("RGB") || Number("RGB") > 0 || Flag("Tc"),
                           .colorTerm = Environment("COLORTERM"),
                           .terminalName = Environment("TERM"),
                           .xtermVersion = Environment("XTERM_VERSION"),
                           .vteVersion = Environment("VTE_VERSION"),
                           .konsoleVersion = Environment("KONSOLE_VERSION")});
}

std::string TerminalBackend::CrashRestoreBytes() const {
  return display_.Look().RestoreBytes() + inputModes_.RestoreBytes() + Capability("sgr0") +
         Capability("cnorm") + Capability("rmcup") +
         (session_.AltScreen() ? "" : BlankWindow(display_.WindowRows()));
}

void TerminalBackend::SetCrashRestore() {
  signals_.SetCrashRestore(CrashRestoreBytes(), session_.ShellMode());
}

TerminalBackend::~TerminalBackend() {
  const bool started = session_.Started();
  if (started) GiveBack();
  signals_.Uninstall();
  if (keepScreen_ && started) {
    WriteToTerminal(KeptScreenText(display_.Shown(), display_.KeptPartAbove(), utf8_, depth_));
  }
}

void TerminalBackend::GiveBack() {
  // Curses knows nothing of the frames: the colours, the cursor's
  // visibility, shape and colour are put back here. The input modes go
  // while still on the program's screen: the keyboard protocol keeps a
  // stack of modes for each screen.
  std::string out = inputModes_.GiveBack();
  display_.AppendGiveBack(out);
  WriteToTerminal(out);
  session_.GiveBack(display_.WindowRows());
}

void TerminalBackend::TakeBack() {
  session_.TakeBack();
  keyboard_.Restart();
  session_.EnterProgramScreen();
  display_.FitToWindow();
  SendInputModes(inputModes_.Take());
}

void TerminalBackend::Suspend() {
  GiveBack();
  kill(getpid(), SIGSTOP);
  signals_.TakeContinue();  // the continue that woke us is answered here
  TakeBack();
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
    if (std::optional<DecodedKey> key = keyboard_.Decoder().Next(MonotonicMs())) {
      switch (key->kind) {
        case DecodedKey::Kind::kInterrupt: terminationRequested_ = true; return std::nullopt;
        case DecodedKey::Kind::kSuspend: Suspend(); return std::nullopt;
        // Behind the notice of a window too small nothing can be seen, so
        // keys and clicks are dropped rather than acted on blind; but ALT+X
        // ends KORVAN as Ctrl+C does, and Esc closes what is open, which
        // may then fit.
        case DecodedKey::Kind::kKey:
          if (display_.Fits() || key->key == keys::kEsc) return key->key;
          if (key->key == keys::kAltX) {
            terminationRequested_ = true;
            return std::nullopt;
          }
          continue;
        case DecodedKey::Kind::kClick:
          if (const std::optional<Click> click = display_.ScreenClick(key->click)) return *click;
          continue;
      }
    }
    if (timedOut) return std::nullopt;
    const std::int64_t now = MonotonicMs();
    // Without a deadline the wait sleeps until a byte or a signal comes, or
    // a pending Esc settles.
    int waitMs = untilKey ? -1 : static_cast<int>(std::max<std::int64_t>(0, deadline - now));
    const int settleMs = keyboard_.Decoder().MsUntilSettled(now);
    const bool untilDeadline = settleMs < 0 || (!untilKey && settleMs >= waitMs);
    if (!untilDeadline) waitMs = settleMs;
    if (!keyboard_.Wait(waitMs, signals_) && untilDeadline) timedOut = true;
    if (keyboard_.Gone()) terminationRequested_ = true;
  }
}

void TerminalBackend::AnswerTerminal() {
  KeyDecoder& decoder = keyboard_.Decoder();
  while (const std::optional<TerminalReport> report = decoder.NextReport()) {
    if (report->kind == TerminalReport::Kind::kCursorColor) {
      display_.Look().NoteUserColor(report->text);
    }
    const InputModes::Reply reply = inputModes_.Answer(*report);
    if (reply.keyReports) decoder.SwitchAtNextAttributes(*reply.keyReports);
    SendInputModes(reply.bytes);
    if (reply.firstAnswersIn) SettleCursorColor();
  }
}

void TerminalBackend::SettleCursorColor() {
  if (!display_.Look().SettleColor()) return;
  SetCrashRestore();
  display_.Refresh();
}

void TerminalBackend::SendInputModes(const std::string& bytes) {
  if (bytes.empty()) return;
  WriteToTerminal(bytes);
  SetCrashRestore();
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
  if (signals_.TakeResize()) display_.FitToWindow();
}

// Bell and clock.

void TerminalBackend::Tone(int pitchHz, double durationMs) {
  // The bell goes out with the next frame.
  display_.AppendToNextFrame(bell_);
  speaker_.Tone(pitchHz, durationMs);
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
