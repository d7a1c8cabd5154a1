/*
 * Wraps the C library's stdout and stderr as they are in StreamOutput.
 */
#include "files/standard_streams.h"

namespace korvan {

std::unique_ptr<TextOutput> StandardOutput() { return std::make_unique<StreamOutput>(stdout); }
std::unique_ptr<TextOutput> StandardError() { return std::make_unique<StreamOutput>(stderr); }

}  // namespace korvan
