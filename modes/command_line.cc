#include "modes/command_line.h"

#include <string_view>

#include "channels/chirp_csv.h"
#include "channels/guide_writer.h"
#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"
#include "channels/session_log.h"
#include "channels/settings_file.h"
#include "panel/entry_check.h"
#include "panel/version.h"

namespace korvan {
namespace {

// A file's name in the column of the switches below.
std::string Padded(const std::string& name) {
  return "  " + name + std::string(17 - name.size(), ' ');
}

constexpr std::string_view kImportSwitch = "/IMPORT";

// A switch that is a whole argument, in any letter case.
bool IsWholeSwitch(std::string_view arg, std::string_view name) {
  if (arg.size() != name.size()) return false;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    const char c = arg[i] >= 'A' && arg[i] <= 'Z' ? static_cast<char>(arg[i] - 'A' + 'a') : arg[i];
    if (c != name[i]) return false;
  }
  return true;
}

// The frequency field's own characters and nothing else: the entry check
// then judges it as it judges what is typed in the field.
bool IsFrequencyWord(std::string_view arg) {
  return !arg.empty() && arg.find_first_not_of(kFrequencyCharacters) == std::string_view::npos;
}

// An argument as the switches are looked for in it: a to z as capitals.
std::string UpperCased(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool Holds(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// The command line as it is read, one argument after the other.
struct Reading {
  explicit Reading(const std::vector<std::string>& all) : arguments(all) {}

  const std::vector<std::string>& arguments;
  std::size_t next = 0;  // the argument after the one being read
  ProgramRequest request;
  ProgramMode textRequest = ProgramMode::kInteractive;
  bool plainWanted = false;
  bool upWithoutList = false;
  std::string unknown;  // the first argument that no switch takes
};

// How a switch is found among the arguments.
enum class Match {
  kInsideAWord,   // in the upper-cased command line, also inside a longer word
  kWhole,         // a whole argument, in any letter case
  kWholeAsTyped,  // a whole argument, in this letter case only
  kFrequency,     // an argument of the frequency field's characters
};

// Every switch, in the order the usage lists them: how it is found, what it
// asks for, and its lines in the usage ("" where the row above names it).
struct Switch {
  std::string_view name;
  Match match;
  void (*take)(Reading&, const std::string& arg);
  std::string_view usage;
};

void AskForText(Reading& r, ProgramMode mode) {
  if (r.textRequest == ProgramMode::kInteractive) r.textRequest = mode;
}

// The list is the word after "--up", whatever it holds; a second "--up"
// leaves the word after it to be read as an argument of its own.
void TakeUpList(Reading& r, const std::string&) {
  if (r.request.upSwitches) return;
  if (r.next < r.arguments.size()) {
    r.request.upSwitches = r.arguments[r.next++];
  } else {
    r.upWithoutList = true;
  }
}

// The switches found inside words are read from the whole command line.
void ReadFromTheTail(Reading&, const std::string&) {}

constexpr Switch kSwitchTable[] = {
    {"/LOG", Match::kInsideAWord, ReadFromTheTail,
     "  /LOG             start with logging on"},
    {"/COMPILE", Match::kInsideAWord, ReadFromTheTail,
     "  /COMPILE         write the programming sheets from the channels and end,\n"
     "                   without opening the screen"},
    {"/EXPORT", Match::kInsideAWord, ReadFromTheTail,
     "  /EXPORT          write the channels as a CHIRP CSV list and end"},
    {kImportSwitch, Match::kInsideAWord, ReadFromTheTail,
     "  /IMPORT list.csv replace the channels with those of a CHIRP CSV list and end"},
    {"--no-mouse", Match::kWhole,
     [](Reading& r, const std::string&) { r.request.mouseWanted = false; },
     "  --no-mouse       leave the terminal's mouse alone: no clicks on the switches"},
    {"--colours=terminal", Match::kWhole,
     [](Reading& r, const std::string&) { r.request.terminalColors = true; },
     "  --colours=terminal  the terminal's own palette, not the PC's sixteen colours"},
    {"--plain", Match::kWhole, [](Reading& r, const std::string&) { r.plainWanted = true; },
     "  --plain          the program as lines of text, for screen readers, braille\n"
     "                   and pipes (also when TERM is dumb); help lists its commands"},
    {"", Match::kFrequency,
     [](Reading& r, const std::string& arg) { r.request.frequencies.push_back(arg); },
     "  146.52 ...       print each frequency's switches as one line and end:\n"
     "                   146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14"},
    {"--up", Match::kWhole, TakeUpList,
     "  --up 1,2,3,...   print the line of the frequency these switches give and end"},
    {"--brief", Match::kWhole, [](Reading& r, const std::string&) { r.request.brief = true; },
     "  --brief          the short answers, each on a 40-cell braille line:\n"
     "                   146.52: up 1 2 3 5 6 7 9 11 15"},
    {"-h", Match::kWholeAsTyped,
     [](Reading& r, const std::string&) { AskForText(r, ProgramMode::kUsage); },
     "  -h, --help, /?   show this text"},
    {"--help", Match::kWholeAsTyped,
     [](Reading& r, const std::string&) { AskForText(r, ProgramMode::kUsage); }, ""},
    {"/?", Match::kWholeAsTyped,
     [](Reading& r, const std::string&) { AskForText(r, ProgramMode::kUsage); }, ""},
    {"--version", Match::kWholeAsTyped,
     [](Reading& r, const std::string&) { AskForText(r, ProgramMode::kVersion); },
     "  --version        show the name and version"},
};

bool Matches(const Switch& option, const std::string& arg, const std::string& upper) {
  switch (option.match) {
    case Match::kInsideAWord:
      return Holds(upper, option.name);
    case Match::kWhole:
      return IsWholeSwitch(arg, option.name);
    case Match::kWholeAsTyped:
      return arg == option.name;
    case Match::kFrequency:
      return IsFrequencyWord(arg);
  }
  return false;
}

// An argument of blanks alone is as good as none: the command line it came
// from holds nothing there.
bool IsBlank(std::string_view arg) { return arg.find_first_not_of(' ') == std::string_view::npos; }

// Each switch the argument holds takes it; one that none takes is unknown.
void ReadArgument(Reading& r, const std::string& arg, const std::string& upper) {
  bool known = IsBlank(arg);
  for (const Switch& option : kSwitchTable) {
    if (!Matches(option, arg, upper)) continue;
    option.take(r, arg);
    known = true;
  }
  if (!known && r.unknown.empty()) r.unknown = arg;
}

// The batch mode that the upper-cased command line asks for, or the refusal
// of more than one.
ProgramMode BatchModeOf(const std::string& tail, ProgramRequest& request) {
  const ProgramMode asked[] = {
      Holds(tail, "/COMPILE") ? ProgramMode::kCompile : ProgramMode::kInteractive,
      Holds(tail, "/EXPORT") ? ProgramMode::kExport : ProgramMode::kInteractive,
      Holds(tail, kImportSwitch) ? ProgramMode::kImport : ProgramMode::kInteractive};
  ProgramMode mode = ProgramMode::kInteractive;
  for (ProgramMode one : asked) {
    if (one == ProgramMode::kInteractive) continue;
    if (mode != ProgramMode::kInteractive) {
      request.refusal = "Use one of /COMPILE, /EXPORT and /IMPORT at a time.";
      request.csvFile.clear();
      return ProgramMode::kRefused;
    }
    mode = one;
  }
  return mode;
}

// What is left of an interactive request: a one-shot question, which needs
// no screen and so comes first, plain mode, or the full screen. A one-shot
// question beside a batch mode is refused rather than half answered.
void ChooseOneShotOrPlain(ProgramRequest& request, bool plainWanted, bool upWithoutList) {
  const bool oneShot = !request.frequencies.empty() || request.upSwitches || upWithoutList;
  if (oneShot && IsBatchMode(request.mode) && request.mode != ProgramMode::kRefused) {
    request.mode = ProgramMode::kRefused;
    request.refusal = "Frequencies and --up are answered alone, not with /COMPILE, /EXPORT, /IMPORT.";
    request.csvFile.clear();
    request.frequencies.clear();
    request.upSwitches.reset();
  }
  if (request.mode != ProgramMode::kInteractive) return;
  if (upWithoutList) {
    request.mode = ProgramMode::kRefused;
    request.refusal = "--up needs the switches that are up after it, as in --up 1,2,3.";
  } else if (oneShot) {
    request.mode = ProgramMode::kOneShot;
  } else if (plainWanted) {
    request.mode = ProgramMode::kPlain;
  }
}

// A word that no switch takes is refused before anything runs: a mistyped
// switch would otherwise start the program as if it were not there.
ProgramRequest RefusedAsUnknown(const std::string& word) {
  ProgramRequest request;
  request.mode = ProgramMode::kUnknownArgument;
  request.refusal = "korvan: unknown argument \"" + word + "\"";
  return request;
}

}  // namespace

ProgramRequest ReadCommandLine(const std::vector<std::string>& arguments) {
  Reading r(arguments);
  bool importNamed = false;
  std::string tail;
  while (r.next < arguments.size()) {
    const std::string& arg = arguments[r.next++];
    const std::string upper = UpperCased(arg);
    ReadArgument(r, arg, upper);
    if (IsWholeSwitch(arg, "--up")) continue;
    tail += upper + " ";
    if (!importNamed && Holds(upper, kImportSwitch) && r.next < arguments.size()) {
      importNamed = true;
      r.request.csvFile = arguments[r.next++];
    }
  }
  if (!r.unknown.empty()) return RefusedAsUnknown(r.unknown);
  ProgramRequest& request = r.request;
  request.loggingOn = Holds(tail, "/LOG");
  request.mode = r.textRequest != ProgramMode::kInteractive ? r.textRequest
                                                            : BatchModeOf(tail, request);
  if (request.mode == ProgramMode::kImport && !importNamed) {
    request.mode = ProgramMode::kRefused;
    request.refusal = "/IMPORT needs the name of a CSV file after it.";
  }
  ChooseOneShotOrPlain(request, r.plainWanted, r.upWithoutList);
  return request;
}

ProgramRequest ReadCommandLine(int argc, const char* const* argv) {
  return ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}

bool IsBatchMode(ProgramMode mode) {
  return mode == ProgramMode::kCompile || mode == ProgramMode::kExport ||
         mode == ProgramMode::kImport || mode == ProgramMode::kRefused;
}

std::string UsageText() {
  std::string text =
      "Usage: korvan [switches]\n"
      "\n"
      "KORVAN shows the slide-switch settings that enter a frequency into the Bearcat\n"
      "101 scanner, drawn on its front panel, and the frequency that switches set by\n"
      "hand stand for. It keeps 16 channels with alpha tags and writes a printable\n"
      "programming sheet. F1 inside the program lists the keys (so do F2 and\n"
      "SHIFT+F1, for terminals that keep F1). Its front panel needs a terminal of at\n"
      "least 68 x 20, the whole screen 80 x 24 (--plain and the one-shot answers need\n"
      "none).\n"
      "\n"
      "Switches (they count in any letter case, anywhere on the line):\n";
  for (const Switch& option : kSwitchTable) {
    if (!option.usage.empty()) text += std::string(option.usage) + "\n";
  }
  text +=
      "\n"
      "Files, all in the directory KORVAN is started in:\n" +
      Padded(kSettingsFileName) + "the 16 channels, read at the start and written back\n" +
      Padded(kSheetFileName) + "the programming sheet, written at every exit and by /COMPILE\n" +
      Padded(kHtmlSheetFileName) + "the same sheet with the switches drawn, written beside it\n" +
      Padded(kCsvFileName) + "the channels as a CHIRP CSV list, written by /EXPORT\n" +
      Padded(kSettingsBackupFileName) + "the channels from before the last /IMPORT\n" +
      Padded(kLogFileName) + "every frequency entered while logging is on, appended\n" +
      Padded(kGuideFileName) + "every frequency of all three bands, from a hidden entry\n" +
      Padded(kSettingsKeptFileName) +
      "KORVAN.INI as it was when it was found in another form\n" +
      "\n"
      "NO_COLOR set to any text draws the screen without colours.\n";
  return text;
}

std::string VersionText() { return std::string("KORVAN ") + KORVAN_VERSION + "\n"; }

}  // namespace korvan
