// The worker pool on a crowded machine: a child process that may start only a few threads queues
// more blocking work than that on the global queue. The threads refused leave the work to the
// threads there are, all of it runs, and the refusal is told on standard error.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dispatch/DispatchQueue.h"
#include "support/ChildProcess.h"
#include "support/Gate.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kChildVariable = "CAMPUS_POOL_LIMIT_CHILD";
constexpr int kJobs = 40;
// Threads the child may start: fewer than the jobs that wait at once, more than none.
constexpr unsigned long kThreads = 4;

TEST(WorkerPoolLimitChild, RunsEveryJobOnTheThreadsItGets) {
  if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only as the child of WorkerPoolLimitTest";
  // Every job waits until all are queued, so the pool asks for a thread per job.
  const support::Gate opened;
  const auto done = std::make_shared<std::atomic<int>>(0);
  const auto queue = plat::DispatchQueue::global();
  for (int i = 0; i < kJobs; ++i) {
    queue->async([opened, done] {
      opened.wait();
      done->fetch_add(1);
    });
  }
  opened.open();
  ASSERT_TRUE(support::runMainUntil(
      support::Pump::None, [&] { return done->load() == kJobs; }, 60s))
      << done->load() << " of " << kJobs << " jobs ran";
  std::printf("jobs done: %d\n", done->load());
  std::fflush(stdout);
}

TEST(WorkerPoolLimitTest, RefusedThreadsLeaveTheWorkToTheThreadsThereAre) {
  TempSandbox sandbox;
  const std::string log = sandbox.path("pool-child.log");
  ChildProcess::Limits limits;
  limits.threads = kThreads;
  ChildProcess child("/proc/self/exe", {"--gtest_filter=WorkerPoolLimitChild.*"},
                     // Leak checking starts a thread of its own at exit, which the limit refuses.
                     {{kChildVariable, "1"}, {"ASAN_OPTIONS", "detect_leaks=0"}}, log, limits);
  ASSERT_TRUE(child.started());
  const auto line = child.waitForLine("jobs done: ", 90s);
  const auto status = child.waitForExit(60s);
  std::ifstream in(log);
  std::stringstream errors;
  errors << in.rdbuf();
  ASSERT_TRUE(line) << "the child ended before its jobs were done; it wrote:\n" << errors.str();
  EXPECT_EQ(*line, "jobs done: " + std::to_string(kJobs));
  EXPECT_EQ(status, std::optional<int>(0)) << errors.str();
  EXPECT_NE(errors.str().find("refused a worker thread (Resource temporarily unavailable)"),
            std::string::npos)
      << errors.str();
}

}  // namespace
