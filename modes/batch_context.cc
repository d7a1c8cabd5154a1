#include "modes/batch_context.h"

namespace korvan {

bool ReportFailedWrites(const std::vector<FailedWrite>& failures, BatchContext& context) {
  // The lines keep their order when both streams go to one place.
  context.out.Flush();
  for (const FailedWrite& failure : failures) {
    context.err << failure.fileName << " could not be written: " << failure.reason << "\n";
  }
  return !failures.empty();
}

}  // namespace korvan
