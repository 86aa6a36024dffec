#pragma once
// How long a task has held a thread as a person waits for it: the real time since the task began,
// less the time the thread waited, ready, for a CPU while no other thread of this process ran. A
// wait the machine's other programs cause is theirs, not the task's; a wait the process's own
// threads cause (its pool's jobs, its network) the person sits through as much as the task's own
// work, and counts. The measure is taken in looks: in each, what the thread waited for a CPU
// beyond what the process's other threads ran meanwhile is forgiven (where they ran, they may
// have been what kept it off).

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>

class HoldMeasure {
 public:
  using Clock = std::chrono::steady_clock;

  explicit HoldMeasure(pid_t thread) : thread_(thread) {}

  // A thread whose work is not the app's (the one that looks), left out of the process's others.
  void leaveOut(pid_t thread);
  // A look at a task that began at `since`: the first look at a task starts its count (until then
  // at most one look of time goes unseen, and counts whole). The task's hold so far, and what was
  // forgiven of it.
  struct Hold {
    std::chrono::nanoseconds held{0};
    std::chrono::nanoseconds forgiven{0};
  };
  Hold look(Clock::time_point since, Clock::time_point now = Clock::now());

  // The thread's wait for a CPU so far, and the run time of the process's other threads so far
  // (the kernel's counts), with what a test made besides.
  std::chrono::nanoseconds readyWait() const;
  std::chrono::nanoseconds othersRan() const;

  // A test makes a busy machine here (time added to the thread's wait for a CPU), or the
  // process's own threads busy (time added to their run).
  std::atomic<std::int64_t> madeReadyNs{0};
  std::atomic<std::int64_t> madeOthersRanNs{0};

 private:
  const pid_t thread_;
  mutable std::mutex mutex_;
  std::set<pid_t> leftOut_;
  std::optional<Clock::time_point> task_;
  std::chrono::nanoseconds lastReady_{0};
  std::chrono::nanoseconds lastOthers_{0};
  std::chrono::nanoseconds forgiven_{0};
};

// The same measure for one stretch of work on the calling thread (a pass the walk runs itself):
// the stretch's real time less the wait for a CPU beyond what the process's other threads ran.
class HeldStretch {
 public:
  explicit HeldStretch(const HoldMeasure& measure);
  std::chrono::nanoseconds held() const;

 private:
  const HoldMeasure& measure_;
  HoldMeasure::Clock::time_point began_;
  std::chrono::nanoseconds ready_;
  std::chrono::nanoseconds others_;
};
