// The process's standard output and error, for the batch modes, the usage
// and the version. Their text is UTF-8; where it goes to a Windows console,
// it is written as UTF-16 so that every character shows as typed, whatever
// the console's code page; to a file or a pipe it goes as the bytes it is.
#pragma once

#include <memory>

#include "files/text_output.h"

namespace korvan {

std::unique_ptr<TextOutput> StandardOutput();
std::unique_ptr<TextOutput> StandardError();

// The run's exit status once its output is sent: where the output could
// not be written, one line on `err` says so and the status is 1 at least.
int StatusAfterOutput(int status, TextOutput& out, TextOutput& err);

}  // namespace korvan
