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

// One line per switch, so that a new one is one more line.
constexpr std::string_view kSwitches[] = {
    "  /LOG             start with logging on",
    "  /COMPILE         write the programming sheets from the channels and end,",
    "                   without opening the screen",
    "  /EXPORT          write the channels as a CHIRP CSV list and end",
    "  /IMPORT list.csv replace the channels with those of a CHIRP CSV list and end",
    "  --no-mouse       leave the terminal's mouse alone: no clicks on the switches",
    "  --colours=terminal  the terminal's own palette, not the PC's sixteen colours",
    "  --plain          the program as lines of text, for screen readers, braille",
    "                   and pipes (also when TERM is dumb); help lists its commands",
    "  146.52 ...       print each frequency's switches as one line and end:",
    "                   146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14",
    "  --up 1,2,3,...   print the line of the frequency these switches give and end",
    "  --brief          the short answers, each on a 40-cell braille line:",
    "                   146.52: up 1 2 3 5 6 7 9 11 15",
    "  -h, --help, /?   show this text",
    "  --version        show the name and version",
};

// A file's name in the column of the switches above.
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

// The whole-argument requests that print a text and end.
ProgramMode TextRequestOf(std::string_view arg) {
  if (arg == "--help" || arg == "-h" || arg == "/?") return ProgramMode::kUsage;
  if (arg == "--version") return ProgramMode::kVersion;
  return ProgramMode::kInteractive;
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

}  // namespace

ProgramRequest ReadCommandLine(const std::vector<std::string>& arguments) {
  ProgramRequest request;
  ProgramMode textRequest = ProgramMode::kInteractive;
  bool importNamed = false;
  bool plainWanted = false;
  bool upWithoutList = false;
  std::string tail;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (textRequest == ProgramMode::kInteractive) textRequest = TextRequestOf(arg);
    if (IsWholeSwitch(arg, "--no-mouse")) request.mouseWanted = false;
    if (IsWholeSwitch(arg, "--colours=terminal")) request.terminalColours = true;
    if (IsWholeSwitch(arg, "--plain")) plainWanted = true;
    if (IsWholeSwitch(arg, "--brief")) request.brief = true;
    if (IsFrequencyWord(arg)) request.frequencies.push_back(arg);
    if (!request.upSwitches && IsWholeSwitch(arg, "--up")) {
      // The list is the word after it, whatever it holds.
      if (i + 1 < arguments.size()) {
        request.upSwitches = arguments[++i];
      } else {
        upWithoutList = true;
      }
      continue;
    }
    const std::string upper = UpperCased(arg);
    tail += upper + " ";
    if (!importNamed && Holds(upper, kImportSwitch) && i + 1 < arguments.size()) {
      importNamed = true;
      request.csvFile = arguments[++i];
    }
  }
  request.loggingOn = Holds(tail, "/LOG");
  request.mode = textRequest != ProgramMode::kInteractive ? textRequest : BatchModeOf(tail, request);
  if (request.mode == ProgramMode::kImport && !importNamed) {
    request.mode = ProgramMode::kRefused;
    request.refusal = "/IMPORT needs the name of a CSV file after it.";
  }
  ChooseOneShotOrPlain(request, plainWanted, upWithoutList);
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
      "programming sheet. F1 inside the program lists the keys. Its front panel needs\n"
      "a terminal of at least 68 x 21, the whole screen 80 x 24 (--plain and the\n"
      "one-shot answers need none).\n"
      "\n"
      "Switches (they count in any letter case, anywhere on the line):\n";
  for (std::string_view line : kSwitches) text += std::string(line) + "\n";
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
      "\n"
      "NO_COLOR set to any text draws the screen without colours.\n";
  return text;
}

std::string VersionText() { return std::string("KORVAN ") + KORVAN_VERSION + "\n"; }

}  // namespace korvan
