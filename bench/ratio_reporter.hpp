#pragma once
// The console reporter of the benchmark programs, which also keeps each
// run's time by name for the "ratio <name> <ours/peer>" lines.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace cragholm::bench {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace cragholm::bench
