#pragma once
// Runs a benchmark program's benchmarks repeated and interleaved, and keeps each one's median
// repetition: on a shared machine the load changes under a run, and interleaving lets it hit both
// sides of a comparison alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      times[r.run_name.function_name].push_back(r.GetAdjustedCPUTime());
      real_times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    }
  }
  /// The median repetition's CPU time per iteration, in the benchmark's unit (0 when it did not run).
  /// CPU time, not wall time: on a loaded machine wall time also counts the waits for a core.
  double Median(const std::string& name) { return MedianOf(times[name]); }
  /// The median repetition's wall time per iteration: for work that waits (a flush to the disk).
  double MedianReal(const std::string& name) { return MedianOf(real_times[name]); }
  std::map<std::string, std::vector<double>> times;
  std::map<std::string, std::vector<double>> real_times;

 private:
  static double MedianOf(std::vector<double>& t) {
    if (t.empty()) return 0.0;
    std::sort(t.begin(), t.end());
    return t.size() % 2 ? t[t.size() / 2] : 0.5 * (t[t.size() / 2 - 1] + t[t.size() / 2]);
  }
};

/// Initialises the library with `repetitions` interleaved repetitions unless the command line sets them.
inline void Initialize(int argc, char** argv, int repetitions) {
  std::vector<std::string> extra;
  std::vector<char*> args(argv, argv + argc);
  bool has_reps = false;
  for (int i = 1; i < argc; ++i) has_reps = has_reps || std::string(argv[i]).starts_with("--benchmark_repetitions");
  extra = {"--benchmark_repetitions=" + std::to_string(repetitions), "--benchmark_enable_random_interleaving=true"};
  if (!has_reps) args.push_back(extra[0].data());
  args.push_back(extra[1].data());
  int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&count, args.data());
}

/// Initialises the library as Initialize does, runs the benchmarks the command line selects into
/// `reporter` and shuts the library down.
inline void RunAll(int argc, char** argv, int repetitions, MedianReporter& reporter) {
  Initialize(argc, argv, repetitions);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

/// Runs every benchmark and returns the median times of `reference` and `subject` (0 when one did not run).
inline std::pair<double, double> RunAndCompare(int argc, char** argv, int repetitions, const std::string& reference,
                                               const std::string& subject) {
  MedianReporter reporter;
  RunAll(argc, argv, repetitions, reporter);
  return {reporter.Median(reference), reporter.Median(subject)};
}

}  // namespace bench
