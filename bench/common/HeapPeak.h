#pragma once
// The most heap a piece of work holds at once. While counting is on, every allocation of the
// program (on any thread) moves a running total; the peak is taken above the total at start(),
// so memory the work frees that was taken before counts against it, as it should.
// Counting is off while benchmarks are timed: measure in an untimed pass of its own.
//
// A plain build counts operator new and delete (the program's own allocation functions); a
// sanitizer build keeps its allocator, which tells every malloc and free, C libraries' included,
// through its hooks. The count is the process's own either way, whatever else runs on the
// machine. A build where neither holds answers -1 (not measured).

namespace campus_bench {

class HeapPeak {
 public:
  static void start();
  // Stops counting; the peak in bytes, or -1 when this build does not count.
  static long long stop();
};

}  // namespace campus_bench
