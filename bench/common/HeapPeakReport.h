#pragma once
// A benchmark's heap peak as one of its counters (see HeapPeak).

#include <benchmark/benchmark.h>

#include <string>

#include "common/HeapPeak.h"

namespace campus_bench {

// Runs `work` once while counting, untimed, and reports the peak as the counter `name` in MiB
// (in bytes: `extraBytes` adds what the work holds outside operator new, such as SQLite's heap).
template <class Work>
void reportHeapPeak(benchmark::State& state, Work&& work, const std::string& name = "peak_MiB") {
  HeapPeak::start();
  const long long extraBytes = work();
  const long long bytes = HeapPeak::stop();
  state.counters[name] = bytes < 0 ? -1.0 : static_cast<double>(bytes + extraBytes) / (1024.0 * 1024.0);
}

}  // namespace campus_bench
