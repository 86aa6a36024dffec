#pragma once
// The most heap a piece of work holds at once. While counting is on, every operator new and
// delete of the program (on any thread) moves a running total; the peak is taken above the total
// at start(), so memory the work frees that was taken before counts against it, as it should.
// Counting is off while benchmarks are timed: measure in an untimed pass of its own.
//
// Sanitizer builds keep their own allocator: there the answer is -1 (not measured).

#include <benchmark/benchmark.h>

#include <string>

namespace campus_bench {

class HeapPeak {
 public:
  static void start();
  // Stops counting; the peak in bytes, or -1 when this build does not count.
  static long long stop();
};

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
