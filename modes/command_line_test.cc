/*
 * Checks how ReadCommandLine turns argument lists into a ProgramRequest, and what UsageText and
 * VersionText return. Most tests walk a table or a list of words, parse each afresh and compare
 * the fields of the request, with SCOPED_TRACE naming the row when a check fails. The rows share
 * no state, so their order is free. The cases cover the rules that interact: which words a switch
 * swallows, which request wins when several are made, and what a refusal leaves in the request.
 */
#include "modes/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace korvan {
namespace {

// One row for the batch and text modes. A row that names no csvFile still checks that the field is
// empty, which matters where a refusal has to drop a name already read.
struct RequestCase {
  const char* what;
  std::vector<std::string> arguments;  // after the program's name
  ProgramMode mode;
  std::string csvFile = "";
};

// Switches found inside words make a whole argument known: "/?/LOG" is not the help switch, but it
// holds "/LOG", so the program starts interactively. In the "all three" row a.csv is read as the
// list's name and then cleared when BatchModeOf meets a second batch switch, hence no csvFile
// there.
TEST(CommandLine, ModesFromTheArguments) {
  const RequestCase cases[] = {
      {"nothing", {}, ProgramMode::kInteractive},
      {"log only", {"/LOG"}, ProgramMode::kInteractive},
      {"help", {"--help"}, ProgramMode::kUsage},
      {"short help", {"-h"}, ProgramMode::kUsage},
      {"question mark", {"/?"}, ProgramMode::kUsage},
      {"help after log", {"/LOG", "/?"}, ProgramMode::kUsage},
      {"version", {"--version"}, ProgramMode::kVersion},
      {"the first text request counts", {"--version", "--help"}, ProgramMode::kVersion},
      {"help before a batch mode", {"/COMPILE", "-h"}, ProgramMode::kUsage},
      // Help and version are whole arguments, in this letter case only.
      {"help in capitals", {"-H"}, ProgramMode::kUnknownArgument},
      {"help inside a word", {"x--help"}, ProgramMode::kUnknownArgument},
      {"question mark glued to log", {"/?/LOG"}, ProgramMode::kInteractive},
      // The batch switches count anywhere, in any case, also inside a word.
      {"compile", {"/COMPILE"}, ProgramMode::kCompile},
      {"compile in small letters", {"/compile"}, ProgramMode::kCompile},
      {"compile inside a word", {"X/COMPILEY"}, ProgramMode::kCompile},
      {"compile with log", {"/LOG", "/COMPILE"}, ProgramMode::kCompile},
      {"compile cut short", {"/COMPIL"}, ProgramMode::kUnknownArgument},
      {"compile split by a blank", {"/COMP", "ILE"}, ProgramMode::kUnknownArgument},
      {"export", {"/Export"}, ProgramMode::kExport},
      {"import", {"/IMPORT", "My List.csv"}, ProgramMode::kImport, "My List.csv"},
      {"import in small letters", {"/import", "lists/Mixed.CSV"}, ProgramMode::kImport,
       "lists/Mixed.CSV"},
      {"import after log", {"/LOG", "/IMPORT", "a.csv"}, ProgramMode::kImport, "a.csv"},
      {"import without a file", {"/IMPORT"}, ProgramMode::kRefused},
      {"two batch switches", {"/COMPILE", "/EXPORT"}, ProgramMode::kRefused},
      {"all three", {"/EXPORT", "/IMPORT", "a.csv", "/COMPILE"}, ProgramMode::kRefused},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRequest request = ReadCommandLine(c.arguments);
    EXPECT_EQ(request.mode, c.mode);
    EXPECT_EQ(request.csvFile, c.csvFile);
    // A refusal text and a refusing mode go together: the text is filled for these two modes and
    // empty for the others.
    EXPECT_EQ(request.refusal.empty(),
              c.mode != ProgramMode::kRefused && c.mode != ProgramMode::kUnknownArgument);
  }
}

// The word after /IMPORT is the list's name, however much it looks like a
// switch: none is looked for in it.
TEST(CommandLine, TheWordAfterImportIsAlwaysTheFileName) {
  // Several of these words would change the mode or a flag if they were read as switches. The last
  // one, a second "/IMPORT", is itself the file name and does not ask for another.
  for (const char* name : {"--help", "-h", "/?", "--version", "/COMPILE", "/EXPORT", "-",
                           "/LOG", "--no-mouse", "/home/x/compile/List.csv", "/IMPORT"}) {
    SCOPED_TRACE(name);
    const ProgramRequest request = ReadCommandLine({"/IMPORT", name});
    EXPECT_EQ(request.mode, ProgramMode::kImport);
    EXPECT_EQ(request.csvFile, name);
    // The name is skipped before it can reach the upper-cased tail, where "/LOG" is looked for, or
    // the switch table, which would turn the mouse off for "--no-mouse".
    EXPECT_FALSE(request.loggingOn);
    EXPECT_TRUE(request.mouseWanted);
  }
}

// Contrasts the two ways of matching: "/LOG" is searched for in the joined line, the mouse and
// colour switches are compared with a whole argument.
TEST(CommandLine, LoggingCountsAnywhereAndTheMouseIsAWholeArgument) {
  EXPECT_FALSE(ReadCommandLine({}).loggingOn);
  EXPECT_TRUE(ReadCommandLine({"/log"}).loggingOn);
  EXPECT_TRUE(ReadCommandLine({"SOME/LOGWORD"}).loggingOn);
  // The arguments are joined with a blank between them, so two halves of a switch never meet;
  // "/LO" is also an unknown word, which yields a request with logging off.
  EXPECT_FALSE(ReadCommandLine({"/LO", "G"}).loggingOn);
  EXPECT_TRUE(ReadCommandLine({}).mouseWanted);
  EXPECT_TRUE(ReadCommandLine({"/LOG"}).mouseWanted);
  EXPECT_FALSE(ReadCommandLine({"--no-mouse"}).mouseWanted);
  EXPECT_FALSE(ReadCommandLine({"/log", "--No-Mouse"}).mouseWanted);
  // Asking for the usage sets the mode alone; the flags beside it are still read.
  EXPECT_FALSE(ReadCommandLine({"--help", "--NO-MOUSE"}).mouseWanted);
  EXPECT_EQ(ReadCommandLine({"--no-mouse", "--version"}).mode, ProgramMode::kVersion);
  // A longer word is unknown here, and the request that refuses it carries the default, mouse on.
  EXPECT_TRUE(ReadCommandLine({"--no-mousetrap"}).mouseWanted);
  EXPECT_TRUE(ReadCommandLine({"x--no-mouse"}).mouseWanted);
  EXPECT_FALSE(ReadCommandLine({}).terminalColors);
  EXPECT_TRUE(ReadCommandLine({"/LOG", "--Colours=Terminal"}).terminalColors);
  EXPECT_FALSE(ReadCommandLine({"--colours=terminally"}).terminalColors);
}

// The optional keeps "no --up" apart from "--up" with an empty list: the first is nullopt, the
// second holds "".
struct OneShotCase {
  const char* what;
  std::vector<std::string> arguments;
  ProgramMode mode;
  std::vector<std::string> frequencies = {};
  std::optional<std::string> upSwitches = std::nullopt;
};

// The word after "--up" is consumed with it, so "--up 15" gives the list "15" and no frequency.
// Refusing a one-shot question beside a batch mode empties both fields, so those rows expect the
// defaults, while "146.52 --help" keeps its frequency because the usage wins without clearing
// anything.
TEST(CommandLine, FrequenciesUpAndPlain) {
  const OneShotCase cases[] = {
      {"a frequency", {"146.52"}, ProgramMode::kOneShot, {"146.52"}},
      {"several, as typed", {"146", "9.5", "1.2.3", "."}, ProgramMode::kOneShot,
       {"146", "9.5", "1.2.3", "."}},
      {"beside the log and the mouse", {"/LOG", "146.52", "--no-mouse"}, ProgramMode::kOneShot,
       {"146.52"}},
      {"up", {"--up", "1,2,3"}, ProgramMode::kOneShot, {}, "1,2,3"},
      {"up in capitals, the list as typed", {"--UP", "14 15"}, ProgramMode::kOneShot, {}, "14 15"},
      {"the list is never a frequency", {"--up", "15"}, ProgramMode::kOneShot, {}, "15"},
      {"the list may be empty", {"--up", ""}, ProgramMode::kOneShot, {}, ""},
      {"frequencies and up", {"146.52", "--up", "14"}, ProgramMode::kOneShot, {"146.52"}, "14"},
      {"up without a list", {"--up"}, ProgramMode::kRefused},
      {"plain", {"--plain"}, ProgramMode::kPlain},
      {"plain in capitals with log", {"/log", "--PLAIN"}, ProgramMode::kPlain},
      {"plain inside a word", {"x--plain"}, ProgramMode::kUnknownArgument},
      {"a one-shot question before plain", {"--plain", "146.52"}, ProgramMode::kOneShot,
       {"146.52"}},
      // Words with other characters are no frequencies.
      {"a frequency with a unit", {"146.52MHz"}, ProgramMode::kUnknownArgument},
      {"a negative one", {"-146"}, ProgramMode::kUnknownArgument},
      // The existing switches keep their meaning.
      {"help first", {"146.52", "--help"}, ProgramMode::kUsage, {"146.52"}},
      {"a file named like a frequency", {"/IMPORT", "146.52"}, ProgramMode::kImport},
      {"a frequency beside a batch mode", {"/COMPILE", "146.52"}, ProgramMode::kRefused},
      {"up beside a batch mode", {"/EXPORT", "--up", "1"}, ProgramMode::kRefused},
  };
  for (const OneShotCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRequest request = ReadCommandLine(c.arguments);
    EXPECT_EQ(request.mode, c.mode);
    // The words are compared as text, in order: "1.2.3" and "." pass through unjudged, since
    // reading the command line tests only their characters.
    EXPECT_EQ(request.frequencies, c.frequencies);
    EXPECT_EQ(request.upSwitches, c.upSwitches);
    EXPECT_EQ(request.refusal.empty(),
              c.mode != ProgramMode::kRefused && c.mode != ProgramMode::kUnknownArgument);
  }
}

struct UnknownCase {
  const char* what;
  std::vector<std::string> arguments;
  const char* refused;  // the word the refusal names, or nullptr where none is refused
};

// A word that no switch takes is refused whatever else the line asks for; the
// words that a switch takes as they are, and the switches inside longer
// words, are no such word.
TEST(CommandLine, AWordNoSwitchTakesIsRefused) {
  // In "--up 1,2 3" the list ends at "1,2" and the 3 is read as a frequency, so nothing is
  // unknown; an x in its place is. An empty or blank word counts as no argument.
  const UnknownCase cases[] = {
      {"a mistyped switch", {"--bogus"}, "--bogus"},
      {"a word after a frequency", {"146.52", "stray"}, "stray"},
      {"the first of two", {"--one", "--two"}, "--one"},
      {"before help", {"--help", "--bogus"}, "--bogus"},
      {"beside a batch mode", {"/COMPILE", "now"}, "now"},
      {"after the list of an import", {"/IMPORT", "a.csv", "b.csv"}, "b.csv"},
      {"after the list of up", {"--up", "1,2", "3"}, nullptr},
      {"after the list of up, no number", {"--up", "1,2", "x"}, "x"},
      {"an empty word", {""}, nullptr},
      {"blanks", {"  "}, nullptr},
      {"a switch inside a word", {"X/COMPILEY"}, nullptr},
      {"log glued to a word", {"SOME/LOGWORD"}, nullptr},
      {"a list named like no switch", {"/IMPORT", "--bogus"}, nullptr},
      {"a list of up that is no list", {"--up", "--bogus"}, nullptr},
  };
  for (const UnknownCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramRequest request = ReadCommandLine(c.arguments);
    if (c.refused == nullptr) {
      // These rows may end in different modes, "X/COMPILEY" in kCompile and the empty word in
      // kInteractive, so only the unknown verdict is ruled out.
      EXPECT_NE(request.mode, ProgramMode::kUnknownArgument) << request.refusal;
      continue;
    }
    EXPECT_EQ(request.mode, ProgramMode::kUnknownArgument);
    EXPECT_EQ(request.refusal, "korvan: unknown argument \"" + std::string(c.refused) + "\"");
    EXPECT_FALSE(request.loggingOn);
    // The refusal is a new request, not the one being filled: for "146.52 stray" the frequency
    // already collected is gone.
    EXPECT_TRUE(request.frequencies.empty());
  }
}

// With argc 3 the words from argv[1] up to argv[3], not included, are read. The array needs no
// closing null pointer because the count alone bounds it.
TEST(CommandLine, MainsArgumentsLeaveOutTheProgramsName) {
  const char* argv[] = {"korvan", "/IMPORT", "a.csv"};
  const ProgramRequest request = ReadCommandLine(3, argv);
  EXPECT_EQ(request.mode, ProgramMode::kImport);
  EXPECT_EQ(request.csvFile, "a.csv");
}

TEST(CommandLine, UsageNamesTheSwitchesAndTheFiles) {
  const std::string usage = UsageText();
  // The file names are spelled out instead of taken from the constants, so renaming a file shows
  // up here.
  for (const char* name : {"/LOG", "/COMPILE", "--help", "-h", "/?", "--version", "--no-mouse",
                           "--colours=terminal", "--plain", "--up 1,2,3", "146.52 ...", "TERM is dumb",
                           "146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14",
                           "/EXPORT", "/IMPORT", "KORVSET.HTML", "KORVAN.CSV", "KORVAN.BAK",
                           "KORVAN.INI", "KORVSET.TXT", "KORVAN.LOG", "101GUIDE.LST", "NO_COLOR",
                           "directory KORVAN is started in"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(usage.back(), '\n');
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) {
    // getline strips the line end, so the size is the printed width, at most 79 columns.
    EXPECT_LT(line.size(), 80u) << line;  // fits a window of 80
  }
}

TEST(CommandLine, VersionIsTheNameAndANumber) {
  const std::string version = VersionText();
  // Searching backwards from position 0 can match only at the very start. This check is fatal
  // because the substr below relies on those 7 characters being there.
  ASSERT_EQ(version.rfind("KORVAN ", 0), 0u) << version;
  const std::string number = version.substr(7);
  // The first character that is neither digit nor point must be the last one, the line end: in
  // "1.2\n" it is found at index 3, and the size is 4.
  EXPECT_EQ(number.find_first_not_of("0123456789."), number.size() - 1) << version;
  EXPECT_GE(std::count(number.begin(), number.end(), '.'), 1) << version;
  EXPECT_EQ(number.back(), '\n');
}

}  // namespace
}  // namespace korvan
