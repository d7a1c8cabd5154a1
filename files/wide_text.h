// Windows speaks UTF-16 at its wide API; KORVAN keeps every text in UTF-8
// inside and turns it over only at that edge: file names, the command line,
// the console's output and the system's messages.
#pragma once

#include <string>
#include <string_view>

namespace korvan {

std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);

}  // namespace korvan
