#pragma once
// The gadgets benchmark's reporting: a reporter that keeps each benchmark's fastest repetition, and
// the repeated, interleaved run. The raw Bullet world it measures against is bench/RawWorld.h.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

/// Prints as usual and keeps each benchmark's fastest repetition: on a shared machine other work
/// only ever adds time, so the minimum is the steadiest estimate of the cost itself.
class FastestReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string& name = r.run_name.function_name;
      double t = r.GetAdjustedCPUTime();
      if (!fastest.count(name) || t < fastest[name]) fastest[name] = t;
      Repetition(r);
    }
  }
  /// The fastest repetition of a benchmark, in its time unit (0 when it did not run).
  double Time(const std::string& name) const {
    auto it = fastest.find(name);
    return it == fastest.end() ? 0.0 : it->second;
  }

 protected:
  /// Each repetition's run, for reporters that collect more.
  virtual void Repetition(const Run&) {}

 private:
  std::map<std::string, double> fastest;
};

/// Runs the registered benchmarks, 15 repetitions interleaved by default so a changing machine
/// load hits every side alike.
inline void RunRepeatedAndInterleaved(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=15", interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, reps.data());  // before the caller's own options, so they win
  args.insert(args.begin() + 2, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace bench
