#include "tour/HoldMeasure.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The kernel's scheduler counts for one thread of this process: its time on a CPU and its time
// ready to run but waiting for one; none where the kernel keeps none (or the thread has gone).
struct Counts {
  unsigned long long onCpu = 0;
  unsigned long long waiting = 0;
};

Counts countsOf(pid_t tid) {
  std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
  Counts counts;
  if (!(in >> counts.onCpu >> counts.waiting)) return {};
  return counts;
}

}  // namespace

void HoldMeasure::leaveOut(pid_t thread) {
  std::lock_guard lock(mutex_);
  leftOut_.insert(thread);
}

std::chrono::nanoseconds HoldMeasure::readyWait() const {
  return std::chrono::nanoseconds(static_cast<std::int64_t>(countsOf(thread_).waiting) + madeReadyNs.load());
}

std::chrono::nanoseconds HoldMeasure::othersRan() const {
  std::set<pid_t> leftOut;
  {
    std::lock_guard lock(mutex_);
    leftOut = leftOut_;
  }
  std::int64_t ran = madeOthersRanNs.load();
  // A thread that ended meanwhile takes its count with it: what it ran in its last look goes
  // unseen, and the thread's wait is forgiven the more (at most one look's worth).
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(tasks)) {
      if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
      const auto tid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
      if (tid == thread_ || leftOut.contains(tid)) continue;
      ran += static_cast<std::int64_t>(countsOf(tid).onCpu);
    }
    ::closedir(tasks);
  }
  return std::chrono::nanoseconds(ran);
}

HoldMeasure::Hold HoldMeasure::look(Clock::time_point since, Clock::time_point now) {
  const auto ready = readyWait();
  const auto others = othersRan();
  std::lock_guard lock(mutex_);
  if (task_ != since) {
    task_ = since;
    forgiven_ = std::chrono::nanoseconds::zero();
  } else {
    const auto waited = ready - lastReady_;
    const auto ran = std::max(others - lastOthers_, std::chrono::nanoseconds::zero());
    forgiven_ += std::max(waited - ran, std::chrono::nanoseconds::zero());
  }
  lastReady_ = ready;
  lastOthers_ = others;
  return {now - since - forgiven_, forgiven_};
}

HeldStretch::HeldStretch(const HoldMeasure& measure)
    : measure_(measure),
      began_(HoldMeasure::Clock::now()),
      ready_(measure.readyWait()),
      others_(measure.othersRan()) {}

std::chrono::nanoseconds HeldStretch::held() const {
  const auto waited = measure_.readyWait() - ready_;
  const auto ran = std::max(measure_.othersRan() - others_, std::chrono::nanoseconds::zero());
  return HoldMeasure::Clock::now() - began_ - std::max(waited - ran, std::chrono::nanoseconds::zero());
}
