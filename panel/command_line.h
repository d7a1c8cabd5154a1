// What the command line asks for before anything else runs: the usage or
// the version, printed as plain text without opening the screen, and whether
// the screen takes clicks. Every other argument is left to the command tail
// as ever ("/COMPILE" and "/LOG" anywhere, in any letter case; the rest
// ignored).
#pragma once

#include <string>

namespace korvan {

enum class CommandLineRequest { kRun, kUsage, kVersion };

struct CommandLine {
  CommandLineRequest request = CommandLineRequest::kRun;
  bool mouseWanted = true;
};

// "--help", "-h" or "/?" ask for the usage, "--version" for the version;
// the first of them on the line counts. "--no-mouse" in any letter case
// switches clicks off. Each is a whole argument.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// What KORVAN does, its switches and its files, ending in a line end.
std::string UsageText();
// "KORVAN" and the version, ending in a line end.
std::string VersionText();

}  // namespace korvan
