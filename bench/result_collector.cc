/*
 * Listens in on the console reporter: each batch of runs is printed as usual, then reduced to one
 * entry per benchmark name in results_. A later run replaces an earlier one until a median
 * arrives, and from then on only another median may.
 */
#include "bench/result_collector.h"

#include <unistd.h>

namespace korvan {

ResultCollector::ResultCollector()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void ResultCollector::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) continue;
    const std::string& name = run.run_name.function_name;
    if (!median && fromMedian_.count(name) != 0) continue;
    if (median) fromMedian_.insert(name);
    Measured& measured = results_[name];
    constexpr double kMsPerSecond = 1000;
    // The adjusted time is in the run's own unit, so 2500 µs is divided by 1,000,000 and
    // multiplied by 1000 to give 2.5 ms.
    measured.milliseconds =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * kMsPerSecond;
    // Without this, a counter missing from the newer run would survive from the older one.
    measured.counters.clear();
    for (const auto& [counter, value] : run.counters) measured.counters[counter] = value.value;
  }
}

}  // namespace korvan
