#pragma once
// A pair is two benchmarks measured in the same run, "<name>/ours" (the system's code) and
// "<name>/limit" (the fastest plain way to do the same work on this machine), and a bound that
// scripts/bench checks on their medians. The bound goes into the program's JSON context, so it
// lives beside the code it judges.
//
//   void registerJsonMapping() {
//     auto [ours, limit] = campus_bench::registerPair("map_json", "decode a 1 MB list answer",
//                                                     Bound::ratioAtMost(2.0), mapOurs, mapLimit);
//     ours->Unit(benchmark::kMillisecond);
//     limit->Unit(benchmark::kMillisecond);
//   }

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace campus_bench {

struct Bound {
  enum class Kind { RatioAtMost, OursUnderNanoseconds, None };
  Kind kind;
  double value;
  // Also instructions(ours) / instructions(limit) <= this, an operation each, as
  // `scripts/bench --instructions` counts them under callgrind; 0 for no such bound.
  double instructions = 0;

  // Also the slowest step ours reports (its counter "slowest_step_ms") <= this; 0 for none.
  double slowestStepMs = 0;

  // Also ours' peak heap <= this many times its reference's (both sides' counter "peak_MiB", see
  // HeapPeakReport.h); 0 for no such bound.
  double peakHeapRatio = 0;

  Bound withInstructionsAtMost(double ratio) const {
    Bound bound = *this;
    bound.instructions = ratio;
    return bound;
  }
  Bound withSlowestStepAtMost(double ms) const {
    Bound bound = *this;
    bound.slowestStepMs = ms;
    return bound;
  }
  Bound withPeakHeapAtMost(double ratio) const {
    Bound bound = *this;
    bound.peakHeapRatio = ratio;
    return bound;
  }

  // median(ours) / median(limit) <= value
  static Bound ratioAtMost(double value) { return {Kind::RatioAtMost, value}; }
  // median(ours) < value ns an iteration
  static Bound oursUnderNanoseconds(double value) { return {Kind::OursUnderNanoseconds, value}; }
  // shown beside the bounded pairs, judged by nothing
  static Bound none() { return {Kind::None, 0}; }
};

using Function = void (*)(benchmark::State&);
using Registered = std::pair<benchmark::internal::Benchmark*, benchmark::internal::Benchmark*>;

// Declares the pair and registers both sides (timed in real time); answers them, ours first.
Registered registerPair(const std::string& name, const std::string& work, Bound bound, Function ours,
                        Function limit);

// Declares that ours of the pairs `steps` (each with its size, smallest first) grows at most
// `factor` times as fast as the size from each step to the next: median(ours at b) / median(ours
// at a) <= factor * b / a. scripts/bench checks it beside the pairs' own bounds.
void declareGrowth(const std::string& name, double factor,
                   const std::vector<std::pair<std::string, int>>& steps);

// The body of every benchmark program's main once its pairs are registered.
int runBenchmarks(int argc, char** argv);

}  // namespace campus_bench
