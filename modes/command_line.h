// The one place that reads the program's arguments. Everything the command
// line can ask for comes back as one typed request: which mode runs, the
// list "/IMPORT" names, whether logging starts on and whether the screen
// takes clicks. The switches of the batch modes and "/LOG" count anywhere in
// the upper-cased command line, also inside a longer word, as they always
// have; "--help", "-h", "/?", "--version", "--no-mouse", "--colours=terminal",
// "--plain", "--brief" and "--up" are whole arguments. An argument of digits
// and points alone asks for that frequency's answer line. Any other word is
// refused, so that a mistyped switch does not go unnoticed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvan {

enum class ProgramMode {
  kInteractive,
  kUsage,
  kVersion,
  kCompile,
  kExport,
  kImport,
  kRefused,
  kOneShot,  // answer lines for frequencies or "--up" switches, without the screen
  kPlain,    // the interactive program as lines of text
  kUnknownArgument,  // a word no switch takes: the refusal and the usage, exit status 2
};

struct ProgramRequest {
  ProgramMode mode = ProgramMode::kInteractive;
  std::string csvFile;     // kImport: the word after "/IMPORT", exactly as typed
  std::string refusal;     // kRefused, kUnknownArgument: the one line that says why
  bool loggingOn = false;  // "/LOG" anywhere, for the interactive program
  bool mouseWanted = true;
  bool terminalColors = false;  // "--colours=terminal": the terminal's own palette
  bool brief = false;  // "--brief": the short answers, for a 40-cell braille line
  // kOneShot: the frequencies as typed, in order, and the list after "--up".
  std::vector<std::string> frequencies;
  std::optional<std::string> upSwitches;
};

// The arguments after the program's own name. The word after "/IMPORT" is
// the list's file name whatever it looks like ("--help", "-", "/COMPILE"):
// no switch is looked for in it, nor in the list after "--up". Of the usage
// and the version the first on the line counts, and either comes before
// every mode; a batch mode with a one-shot question is refused, and the
// one-shot answers come before plain mode.
ProgramRequest ReadCommandLine(const std::vector<std::string>& arguments);
// The same from main's own argc and argv.
ProgramRequest ReadCommandLine(int argc, const char* const* argv);

// Whether the request runs one of the batch modes (or refuses to).
bool IsBatchMode(ProgramMode mode);

// What KORVAN does, its switches and its files, ending in a line end.
std::string UsageText();
// "KORVAN" and the version, ending in a line end.
std::string VersionText();

}  // namespace korvan
