/*
 * Turns a pair's bound and a growth rule into text entries of the benchmark library's JSON
 * context, and registers the two functions of a pair under one name. Callers register first and
 * hand over the command line last, because the run covers what is registered by then.
 */
#include "common/BenchPair.h"

#include <sstream>

namespace campus_bench {

Registered registerPair(const std::string& name, const std::string& work, Bound bound, Function ours,
                        Function limit) {
  std::ostringstream value;
  switch (bound.kind) {
    case Bound::Kind::RatioAtMost:
      value << "ratio<=" << bound.value;
      break;
    case Bound::Kind::OursUnderNanoseconds:
      value << "ours_ns<" << bound.value;
      break;
    case Bound::Kind::None:
      value << "none";
      break;
  }
  // The optional limits join the comma-separated part before the semicolon: ratioAtMost(2.0) with
  // instructions at most 1.5 gives "ratio<=2,instructions<=1.5;" followed by the work.
  if (bound.instructions > 0) value << ",instructions<=" << bound.instructions;
  if (bound.slowestStepMs > 0) value << ",slowest_ms<=" << bound.slowestStepMs;
  if (bound.peakHeapRatio > 0) value << ",peak_heap<=" << bound.peakHeapRatio;
  value << ";" << work;
  benchmark::AddCustomContext("pair:" + name, value.str());
  auto* oursSide = benchmark::RegisterBenchmark((name + "/ours").c_str(), ours);
  auto* limitSide = benchmark::RegisterBenchmark((name + "/limit").c_str(), limit);
  oursSide->UseRealTime();
  limitSide->UseRealTime();
  return {oursSide, limitSide};
}

void declareGrowth(const std::string& name, double factor,
                   const std::vector<std::pair<std::string, int>>& steps) {
  std::ostringstream value;
  value << "linear<=" << factor << ";";
  for (std::size_t i = 0; i < steps.size(); ++i)
    value << (i ? "," : "") << steps[i].first << "=" << steps[i].second;
  benchmark::AddCustomContext("growth:" + name, value.str());
}

int runBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows, so a leftover argument ends the program with 1
  // before anything is measured.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace campus_bench
