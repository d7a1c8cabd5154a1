/*
 * Turns the collected results into one Markdown table, a line for each entry of kRows. An entry is
 * plain data: it names KORVAN's figure and its floor by the keys ResultCollector stored them
 * under, and PrintSideBySide looks both up, divides one by the other and judges the ratio against
 * the goal. Nothing here measures or keeps state, so a missing result costs only its own cell and
 * what is computed from it, while the other rows print in full.
 */
#include "bench/side_by_side.h"

#include <array>
#include <cmath>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string_view>

namespace korvan {
namespace {

// One figure of a benchmark: a counter, or with none the time of one
// iteration in milliseconds.
struct Measure {
  // Both texts must match the collector's keys to the letter: Lookup cannot tell a misspelt name
  // from a benchmark that was filtered out, and either way the cell reads "not run".
  std::string_view benchmark;
  std::string_view counter;
};

// What a figure is set against: another benchmark's figure, a fixed value
// (nothing to do costs nothing), or nothing yet when `what` is empty.
struct Floor {
  std::string_view what;
  // When set, this wins over `fixed` even if the benchmark it names did not run; the fixed value
  // is no fallback.
  std::optional<Measure> measured;
  double fixed = 0;
};

struct Row {
  std::string_view what;
  std::string_view unit;
  Measure korvan;
  Floor floor;
  // Zero leaves the goal cell empty; otherwise this is the greatest quotient of figure and floor
  // that still counts as met.
  double mostRatio = 0;  // the goal, when there is one
};

// Run in turn with /COMPILE, by the same benchmark.
constexpr Floor kEmptyStaticProgram{
    "empty static C++ program", Measure{"BM_CompileAsProcess_FilesInMemory", "floor_median_ms"}};
constexpr Floor kEmptyStaticProgramSheetsWritten{
    "empty static C++ program", Measure{"BM_CompileAsProcess_SheetsWritten", "floor_median_ms"}};
constexpr Floor kEmptyStaticProgramOnDisk{
    "empty static C++ program", Measure{"BM_CompileAsProcess_FilesOnDisk", "floor_median_ms"}};
// Also the floor for the memory held at the panel, so that row has a ratio only if the /COMPILE
// benchmark ran too.
constexpr Floor kEmptyStaticProgramMemory{
    "empty static C++ program",
    Measure{"BM_CompileAsProcess_FilesInMemory", "floor_peak_resident_mb"}};
constexpr Floor kCatTheList{
    "reading the file once, `cat` to /dev/null",
    Measure{"BM_ImportAsProcess_50MbList/UsableRows", "floor_median_ms"}};
constexpr Floor kCatTheOneCharacterList{
    "reading the file once, `cat` to /dev/null",
    Measure{"BM_ImportAsProcess_50MbList/OneCharacterRows", "floor_median_ms"}};
// A limit put in the floor's place: with a goal of 1, a peak of 24 MB gives 24 / 32 = 0.75× and
// meets it, while 40 MB gives 1.25× and does not.
constexpr Floor kImportMemoryBound{"the bound for a list of any size", std::nullopt, 32};
// Zero is printed as the floor but cannot be divided by, so these rows show a dash for the ratio.
constexpr Floor kNothingHappens{"nothing happens", std::nullopt, 0};

// The table keeps this order, and texts such as "the same, files on the disk" lean on the rows
// above them, so moving a row can change what it says.
constexpr std::array kRows = {
    Row{"101GUIDE.LST after the tune, real file", "ms", {"BM_GuideAfterTheTune_RealFile", ""},
        {"copying a file of its size in the process", Measure{"BM_CopyFileOfTheSameSize", ""}},
        2},
    Row{"`korvan /COMPILE` of 16 channels, as a process, files in memory", "ms",
        {"BM_CompileAsProcess_FilesInMemory", "median_ms"}, kEmptyStaticProgram, 2.5},
    Row{"the same, both sheets written by each run", "ms",
        {"BM_CompileAsProcess_SheetsWritten", "median_ms"}, kEmptyStaticProgramSheetsWritten},
    Row{"the same, files on the disk", "ms", {"BM_CompileAsProcess_FilesOnDisk", "median_ms"},
        kEmptyStaticProgramOnDisk},
    Row{"`korvan /IMPORT` of a 50 MB list of CHIRP rows, as a process", "ms",
        {"BM_ImportAsProcess_50MbList/UsableRows", "median_ms"}, kCatTheList, 10},
    Row{"the same, 50 MB of one-character rows", "ms",
        {"BM_ImportAsProcess_50MbList/OneCharacterRows", "median_ms"}, kCatTheOneCharacterList,
        10},
    Row{"resident memory, `/IMPORT` of the 50 MB list of CHIRP rows at its peak", "MB",
        {"BM_ImportAsProcess_50MbList/UsableRows", "peak_resident_mb"}, kImportMemoryBound, 1},
    Row{"the same, of the one-character rows", "MB",
        {"BM_ImportAsProcess_50MbList/OneCharacterRows", "peak_resident_mb"}, kImportMemoryBound,
        1},
    Row{"resident memory, waiting at the panel", "MB", {"BM_ResidentAtThePanel", "resident_mb"},
        kEmptyStaticProgramMemory},
    Row{"resident memory, `/COMPILE` at its peak", "MB",
        {"BM_CompileAsProcess_FilesInMemory", "peak_resident_mb"}, kEmptyStaticProgramMemory},
    Row{"bytes sent for one typed digit", "bytes", {"BM_TerminalBytes_TypedDigit", "bytes"}, {}},
    Row{"bytes sent for one reverse-lookup toggle", "bytes",
        {"BM_TerminalBytes_ReverseLookupToggle", "bytes"}, {}},
    Row{"wake-ups idle in the frequency field", "/s",
        {"BM_IdleCpu/frequency_field", "wakeups_per_s"}, kNothingHappens},
    Row{"wake-ups idle in a box", "/s", {"BM_IdleCpu/help_box", "wakeups_per_s"},
        kNothingHappens},
    Row{"wake-ups idle in the viewer", "/s", {"BM_IdleCpu/viewer", "wakeups_per_s"},
        kNothingHappens},
    Row{"wake-ups idle in the reverse lookup", "/s", {"BM_IdleCpu/reverse_lookup", "wakeups_per_s"},
        kNothingHappens},
    Row{"CPU idle in the frequency field", "%", {"BM_IdleCpu/frequency_field", "cpu_percent"},
        kNothingHappens},
    Row{"CPU idle in a box", "%", {"BM_IdleCpu/help_box", "cpu_percent"}, kNothingHappens},
    Row{"CPU idle in the viewer", "%", {"BM_IdleCpu/viewer", "cpu_percent"}, kNothingHappens},
    Row{"CPU idle in the reverse lookup", "%", {"BM_IdleCpu/reverse_lookup", "cpu_percent"},
        kNothingHappens},
};

// A gap at either step gives nullopt and not 0, which would pass for a measurement.
std::optional<double> Lookup(const std::map<std::string, Measured>& results, Measure measure) {
  const auto found = results.find(std::string(measure.benchmark));
  if (found == results.end()) return std::nullopt;
  if (measure.counter.empty()) return found->second.milliseconds;
  const auto counter = found->second.counters.find(std::string(measure.counter));
  if (counter == found->second.counters.end()) return std::nullopt;
  return counter->second;
}

// Three significant places for the sizes at hand, never an exponent, no
// zeros at the end of a fraction.
std::string Rounded(double value) {
  const double size = std::fabs(value);
  std::ostringstream out;
  // The value before rounding picks the places: 123.4 gives "123", 12.34 gives "12.3" and 1.234
  // gives "1.23".
  out << std::fixed << std::setprecision(size >= 100 ? 0 : size >= 10 ? 1 : 2) << value;
  std::string text = out.str();
  // Only a fraction may lose its zeros; without this test "100" would shrink to "1". Here "2.50"
  // becomes "2.5", and "0.00" becomes "0." and then "0".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

std::string WithUnit(double value, std::string_view unit) {
  return Rounded(value) + (unit == "%" || unit == "/s" ? "" : " ") + std::string(unit);
}

}  // namespace

void PrintSideBySide(std::ostream& out, const std::map<std::string, Measured>& results) {
  out << "\n| Measure | KORVAN | Floor | Ratio | Goal |\n|---|---|---|---|---|\n";
  for (const Row& row : kRows) {
    const std::optional<double> korvan = Lookup(results, row.korvan);
    const std::optional<double> floor =
        row.floor.measured ? Lookup(results, *row.floor.measured) : std::optional(row.floor.fixed);
    out << "| " << row.what << " | " << (korvan ? WithUnit(*korvan, row.unit) : "not run") << " | ";
    // A row without a floor still got the default 0 from `fixed`, so it has to end here before
    // that zero is shown as a floor.
    if (row.floor.what.empty()) {
      out << "— | — | — |\n";
      continue;
    }
    out << (floor ? WithUnit(*floor, row.unit) : "not run") << " (" << row.floor.what << ") | ";
    const bool hasRatio = korvan && floor && *floor > 0;
    out << (hasRatio ? Rounded(*korvan / *floor) + "×" : "—") << " | ";
    if (row.mostRatio > 0) {
      out << "at most " << Rounded(row.mostRatio) << "×";
      // The unrounded ratio is judged: 2.504 prints as 2.5× and still misses a goal of 2.5.
      // Without a ratio the goal stands with no verdict.
      if (hasRatio) out << (*korvan / *floor <= row.mostRatio ? ", met" : ", NOT MET");
    }
    out << " |\n";
  }
}

}  // namespace korvan
