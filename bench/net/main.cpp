/*
 * Registers the JSON and HTTP pairs, then runs the benchmarks.
 */
#include "common/BenchPair.h"
#include "net/NetBench.h"

int main(int argc, char** argv) {
  registerJsonMapping();
  registerHttpRoundTrip();
  return campus_bench::runBenchmarks(argc, argv);
}
