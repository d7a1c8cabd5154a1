/*
 * Works out what the command line asks for and builds the texts that answer it. ReadCommandLine
 * goes through the arguments once and returns plain values; it prints nothing and passes over
 * arguments it does not know, so acting on the result is left to the caller. UsageText takes the
 * file names from the constants of the modules that own them, so a renamed file shows up in the
 * usage.
 */
#include "panel/command_line.h"

#include <string_view>

#include "channels/chirp_csv.h"
#include "channels/guide_writer.h"
#include "channels/html_sheet.h"
#include "channels/programming_sheet.h"
#include "channels/session_log.h"
#include "channels/settings_file.h"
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
    "  -h, --help, /?   show this text",
    "  --version        show the name and version",
};

// A file's name in the column of the switches above.
std::string Padded(const std::string& name) {
  // The description starts after 19 characters, as in the table above: KORVAN.INI has 10, so 7
  // blanks follow. A name may have at most 17, since the subtraction is unsigned and would wrap to
  // a huge count.
  return "  " + name + std::string(17 - name.size(), ' ');
}

bool IsNoMouse(std::string_view arg) {
  constexpr std::string_view kNoMouse = "--no-mouse";
  // Equal length makes this a match of the whole argument, which keeps --no-mousetrap out, and
  // holds the index below inside kNoMouse.
  if (arg.size() != kNoMouse.size()) return false;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    // Folds A to Z by hand, so the result does not depend on the locale.
    const char c = arg[i] >= 'A' && arg[i] <= 'Z' ? static_cast<char>(arg[i] - 'A' + 'a') : arg[i];
    if (c != kNoMouse[i]) return false;
  }
  return true;
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Turns false once a request is found, so a later one is ignored. The loop still runs on,
    // because --no-mouse counts after --help too.
    const bool wantsRequest = line.request == CommandLineRequest::kRun;
    if (wantsRequest && (arg == "--help" || arg == "-h" || arg == "/?")) {
      line.request = CommandLineRequest::kUsage;
    } else if (wantsRequest && arg == "--version") {
      line.request = CommandLineRequest::kVersion;
    } else if (IsNoMouse(arg)) {
      line.mouseWanted = false;
    }
  }
  return line;
}

std::string UsageText() {
  std::string text =
      "Usage: korvan [switches]\n"
      "\n"
      "KORVAN shows the slide-switch settings that enter a frequency into the Bearcat\n"
      "101 scanner, drawn on its front panel, and the frequency that switches set by\n"
      "hand stand for. It keeps 16 channels with alpha tags and writes a printable\n"
      "programming sheet. F1 inside the program lists the keys. It needs a terminal\n"
      "of at least 80 x 24.\n"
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

// Starting from a std::string makes + join the texts; two string literals cannot be added.
std::string VersionText() { return std::string("KORVAN ") + KORVAN_VERSION + "\n"; }

}  // namespace korvan
