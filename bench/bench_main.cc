// The benchmark run as Google Benchmark shows it, followed by the table that
// sets each of KORVAN's figures beside its floor.
#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/result_collector.h"
#include "bench/side_by_side.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  korvan::ResultCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  korvan::PrintSideBySide(std::cout, collector.Results());
  benchmark::Shutdown();
  return 0;
}
