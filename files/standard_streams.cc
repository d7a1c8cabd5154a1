/*
 * Settles the exit status after the last output. Flushing comes first because buffered text may
 * fail only then.
 */
#include "files/standard_streams.h"

namespace korvan {

int StatusAfterOutput(int status, TextOutput& out, TextOutput& err) {
  out.Flush();
  const std::optional<std::string> failure = out.Failure();
  if (!failure) return status;
  err << "korvan: the output could not be written: " << *failure << "\n";
  err.Flush();
  return status == 0 ? 1 : status;
}

}  // namespace korvan
