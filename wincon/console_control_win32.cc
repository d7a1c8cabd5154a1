#include "wincon/console_control.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace korvan {
namespace {

// Shared with the handler thread and the crash paths, which may touch
// nothing else.
std::atomic<bool> gTerminate{false};
bool gInstalled = false;
HANDLE gWake = nullptr;
std::atomic<HANDLE> gUserBuffer{nullptr};
HANDLE gInput = nullptr;
DWORD gInputMode = 0;
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter = nullptr;
void (*gPreviousAbort)(int) = SIG_DFL;

BOOL WINAPI OnControl(DWORD event) {
  gTerminate = true;
  SetEvent(gWake);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
    // Returning would end the process at once. The program's own way out
    // ends it once the files are written; the system's limit for a closing
    // window ends it if that takes too long.
    Sleep(INFINITE);
  }
  return TRUE;
}

void GiveConsoleBack() {
  const HANDLE userBuffer = gUserBuffer.exchange(nullptr);
  if (userBuffer == nullptr) return;
  SetConsoleActiveScreenBuffer(userBuffer);
  SetConsoleMode(gInput, gInputMode);
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* exception) {
  GiveConsoleBack();
  return gPreviousFilter != nullptr ? gPreviousFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// std::terminate and abort() pass here; the runtime then ends the process.
void OnAbort(int) { GiveConsoleBack(); }

}  // namespace

bool ConsoleControl::Install(std::string* error) {
  if (gInstalled) {
    *error = "the console is already in use";
    return false;
  }
  // Made once and kept: a handler may still be setting it after Uninstall.
  if (gWake == nullptr) gWake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (gWake == nullptr) {
    *error = "cannot create an event";
    return false;
  }
  gTerminate = false;
  if (!SetConsoleCtrlHandler(OnControl, TRUE)) {
    *error = "cannot answer Ctrl+C";
    return false;
  }
  gPreviousFilter = SetUnhandledExceptionFilter(OnCrash);
  gPreviousAbort = std::signal(SIGABRT, OnAbort);
  gInstalled = installed_ = true;
  return true;
}

void ConsoleControl::Uninstall() {
  if (!installed_) return;
  gInstalled = installed_ = false;
  gUserBuffer = nullptr;
  std::signal(SIGABRT, gPreviousAbort);
  SetUnhandledExceptionFilter(gPreviousFilter);
  SetConsoleCtrlHandler(OnControl, FALSE);
}

void ConsoleControl::SetCrashRestore(void* userBuffer, void* input, unsigned long inputMode) {
  gInput = input;
  gInputMode = inputMode;
  gUserBuffer = userBuffer;
}

void* ConsoleControl::WakeEvent() const { return gWake; }

bool ConsoleControl::Terminating() const { return gTerminate; }

}  // namespace korvan
