// What each benchmark of a run measured, gathered while the console shows
// the run as usual, so that the figures can be set side by side at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvan {

struct Measured {
  double milliseconds = 0;  // one iteration, real time (or the time the benchmark measured)
  std::map<std::string, double> counters;
};

class ResultCollector : public benchmark::ConsoleReporter {
 public:
  // In colour on a terminal only, so that a run saved to a file reads plainly.
  ResultCollector();
  void ReportRuns(const std::vector<Run>& runs) override;
  // By the benchmark's name without the suffixes of its timing
  // ("BM_IdleCpu/help_box"); with repetitions, their median.
  const std::map<std::string, Measured>& Results() const { return results_; }

 private:
  std::map<std::string, Measured> results_;
  std::set<std::string> fromMedian_;
};

}  // namespace korvan
