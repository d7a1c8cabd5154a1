/*
 * Holds the console's output at UTF-8 for the object's lifetime, then puts the earlier code page
 * back.
 */
#include <windows.h>

#include "screen/line_mode_backend.h"

namespace korvan {

LineModeBackend::LineModeBackend() : savedCodePage_(GetConsoleOutputCP()) {
  SetConsoleOutputCP(CP_UTF8);
}

LineModeBackend::~LineModeBackend() {
  // Zero means that no code page could be read, so there is none to restore.
  if (savedCodePage_ != 0) SetConsoleOutputCP(savedCodePage_);
}

}  // namespace korvan
