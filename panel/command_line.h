// What the command line asks for before anything else runs: the usage or
// the version, printed as plain text without opening the screen. Every other
// argument is left to the command tail as ever ("/COMPILE" and "/LOG"
// anywhere, in any letter case; the rest ignored).
#pragma once

#include <string>

namespace korvan {

enum class CommandLineRequest { kRun, kUsage, kVersion };

// "--help", "-h" or "/?" ask for the usage, "--version" for the version;
// the first of them on the line counts.
CommandLineRequest ReadCommandLineRequest(int argc, const char* const* argv);

// What KORVAN does, its switches and its files, ending in a line end.
std::string UsageText();
// "KORVAN" and the version, ending in a line end.
std::string VersionText();

}  // namespace korvan
