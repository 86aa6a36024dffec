// The hold measure on real CPUs, in a child of this program limited to two of them: a task kept
// off them by the app's own spinning threads holds the person for all that time; one kept off
// them by other programs holds them only for its own work.
#include "tour/HoldMeasure.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildCase.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kChildVariable = "CAMPUS_HOLD_MEASURE_CHILD";
constexpr int kSpinners = 16;
constexpr auto kOwnWork = 600ms;

std::chrono::nanoseconds threadCpu() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Keeps this process to the first two CPUs it may use.
bool onTwoCpus() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < 2; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &two);
      ++kept;
    }
  return ::sched_setaffinity(0, sizeof two, &two) == 0;
}

// A task of kOwnWork of the main thread's own CPU, looked at by a watch thread as the walk's is:
// its hold as the measure tells it, and its real time, in ms.
std::pair<long long, long long> measureATask() {
  HoldMeasure measure(::gettid());
  const auto since = HoldMeasure::Clock::now();
  std::atomic<bool> done{false};
  std::atomic<long long> held{0};
  std::thread watch([&] {
    measure.leaveOut(::gettid());
    while (!done) {
      held = std::chrono::duration_cast<std::chrono::milliseconds>(measure.look(since).held).count();
      std::this_thread::sleep_for(50ms);
    }
    held = std::chrono::duration_cast<std::chrono::milliseconds>(measure.look(since).held).count();
  });
  const auto cpuBefore = threadCpu();
  volatile unsigned long spin = 0;
  while (threadCpu() - cpuBefore < kOwnWork)
    spin = spin + 1;
  const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(HoldMeasure::Clock::now() - since);
  done = true;
  watch.join();
  return {held.load(), wall.count()};
}

}  // namespace

TEST(HoldMeasureChild, OnTwoCpus) {
  if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only as the child of HoldMeasure";
  ASSERT_TRUE(onTwoCpus());
  {
    // The app's own threads spin beside the task.
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
    for (int i = 0; i < kSpinners; ++i)
      spinners.emplace_back([&stop] {
        volatile unsigned long spin = 0;
        while (!stop.load(std::memory_order_relaxed))
          spin = spin + 1;
      });
    const auto [held, wall] = measureATask();
    stop = true;
    for (auto& spinner : spinners)
      spinner.join();
    std::printf("own threads: held %lld ms of %lld ms\n", held, wall);
  }
  {
    // Other programs spin beside it: as many processes, on the same two CPUs.
    std::vector<pid_t> others;
    for (int i = 0; i < kSpinners; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0)
        for (volatile unsigned long spin = 0;;)
          spin = spin + 1;
      if (pid > 0) others.push_back(pid);
    }
    const auto [held, wall] = measureATask();
    for (const pid_t pid : others) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    std::printf("other programs: held %lld ms of %lld ms\n", held, wall);
  }
  std::fflush(stdout);
}

TEST(HoldMeasure, CountsTheAppsOwnThreadsWaitAndForgivesOtherProgramsWait) {
  const long long work = std::chrono::duration_cast<std::chrono::milliseconds>(kOwnWork).count();
  long long ownHeld = 0, ownWall = 0, otherHeld = 0, otherWall = 0;
  std::string said;
  // The crowd is the case's premise, not what it tests: a machine busy elsewhere may schedule the
  // task through it unslowed, and the case is then run again, at most three times. Slowed to three
  // times its work at least, so that a hold of its own work alone (what is not forgiven) lies
  // clear of half the real time the check below compares it with.
  const auto crowded = [&](long long wall) { return wall > 3 * work; };
  for (int round = 0; round < 3 && (!crowded(ownWall) || !crowded(otherWall)); ++round) {
    const auto run = support::runChildCase("HoldMeasureChild.*", kChildVariable,
                                           {"own threads: held ", "other programs: held "});
    ASSERT_EQ(run.status, 0) << run.said << run.log;
    ASSERT_EQ(std::sscanf(run.line(0).c_str(), "own threads: held %lld ms of %lld ms", &ownHeld, &ownWall), 2)
        << run.said;
    ASSERT_EQ(
        std::sscanf(run.line(1).c_str(), "other programs: held %lld ms of %lld ms", &otherHeld, &otherWall),
        2)
        << run.said;
    said = run.said;
  }
  // Seventeen threads on two CPUs: the task waits far past its own work, every bit of it for the
  // app's own threads, and is held all that time.
  EXPECT_TRUE(crowded(ownWall)) << said;
  EXPECT_GE(ownHeld, ownWall * 8 / 10) << said;
  // The same wait for other programs is theirs: held about the task's own work, under the walk's
  // bound, however long the real time.
  EXPECT_TRUE(crowded(otherWall)) << said;
  EXPECT_LT(otherHeld, otherWall / 2) << said;
}
