// Jobs that wait for a serial queue whose drain could find no thread: a thread outside the pool
// holds the queue while every pool thread takes a job that waits for it, then lets it go. The
// queue's drain, posted then, must not wait behind those very jobs: it gets a thread past the
// pool's bound, and where the system refuses one the jobs waiting in sync run the queue
// themselves, in its order and as its own tasks. Each shape runs in a child process, so one stuck
// for good fails its case without holding the test program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/QueueAnswer.h"
#include "platform/dispatch/WorkerPool.h"
#include "support/ChildProcess.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kChildVariable = "CAMPUS_SERIAL_SYNC_CHILD";
constexpr const char* kSummary = "jobs done: ";

// How a job waits for the held queue: in its sync, or for an answer a task of the queue gives (as
// a blocking load waits for its answer on the session's queue): looking at it, through the
// queue's answer (with a bound and without), or through the queue's wait for what its task sets.
enum class Waits {
  InSync,
  ForAnAnswer,
  ForTheQueuesAnswer,
  ForTheQueuesAnswerWithABound,
  UntilTheQueueSetsIt
};

// Runs `jobs` jobs, each on a serial queue of its own or all on the global queue, each waiting for
// a task of one serial queue that the calling (main) thread holds until every job has either
// reached its wait or waits in the pool for a thread. Tells what came of it on one line.
void runJobsWaitingForAHeldQueue(int jobs, bool ownQueues, Waits waits = Waits::InSync) {
  const auto held = plat::DispatchQueue::serial("held");
  std::vector<plat::DispatchQueuePtr> queues;
  for (int i = 0; i < jobs; ++i)
    queues.push_back(ownQueues ? plat::DispatchQueue::serial("job " + std::to_string(i))
                               : plat::DispatchQueue::global());
  std::atomic<int> entered{0}, done{0}, inside{0}, overlaps{0}, strangers{0}, early{0};
  std::vector<std::atomic<bool>> answered(static_cast<std::size_t>(jobs));
  std::mutex orderMutex;
  std::string order;  // the queue's own async tasks, as they ran
  // A task of the held queue runs alone, sees that queue as the current one and no job's queue
  // but its own caller's.
  const auto look = [&](int caller) {
    if (inside.fetch_add(1) != 0) ++overlaps;
    bool stranger = !held->isCurrent() || plat::DispatchQueue::current() != held;
    for (int j = 0; ownQueues && j < jobs; ++j)
      if (j != caller && queues[static_cast<std::size_t>(j)]->isCurrent()) stranger = true;
    if (stranger) ++strangers;
    inside.fetch_sub(1);
  };
  const auto queueNumbered = [&](int k) {
    held->async([&, k] {
      look(-1);
      std::lock_guard lock(orderMutex);
      order += static_cast<char>('0' + k);
    });
  };
  bool allWaiting = false;
  held->sync([&] {
    for (int k = 0; k < 5; ++k)
      queueNumbered(k);
    for (int i = 0; i < jobs; ++i) {
      queues[static_cast<std::size_t>(i)]->async([&, i] {
        const auto task = [&, i] {
          look(i);
          std::lock_guard lock(orderMutex);
          if (order.size() < 5) ++early;  // ran before the tasks queued ahead of it
        };
        ++entered;
        if (waits == Waits::InSync) {
          held->sync(task);
          ++done;
          return;
        }
        auto& answer = answered[static_cast<std::size_t>(i)];
        if (waits == Waits::ForTheQueuesAnswer || waits == Waits::ForTheQueuesAnswerWithABound) {
          const plat::QueueAnswer given(held);
          held->async([task, given] {
            task();
            given.give();
          });
          if (waits == Waits::ForTheQueuesAnswer) {
            given.wait();
            ++done;
          } else if (given.waitFor(600s)) {
            ++done;
          }
          return;
        }
        held->async([&, task] {
          task();
          answer = true;
        });
        if (waits == Waits::UntilTheQueueSetsIt) {
          held->waitUntil([&] { return answer.load(); });
          ++done;
        } else if (support::runMainUntil(
                       support::Pump::None, [&] { return answer.load(); }, 60s)) {
          ++done;
        }
      });
    }
    allWaiting = support::runMainUntil(
        support::Pump::None,
        [&] { return entered.load() + static_cast<int>(plat::detail::poolJobsWaiting()) == jobs; }, 60s);
    for (int k = 5; k < 10; ++k)
      queueNumbered(k);
  });
  const bool finished = support::runMainUntil(
      support::Pump::None,
      [&] {
        std::lock_guard lock(orderMutex);
        return done.load() == jobs && order.size() == 10;
      },
      60s);
  std::string ran;
  {
    std::lock_guard lock(orderMutex);
    ran = order;
  }
  std::printf("%s%d of %d; out of turn: %d; strangers: %d; before the tasks ahead: %d; order: %s%s\n",
              kSummary, done.load(), jobs, overlaps.load(), strangers.load(), early.load(), ran.c_str(),
              allWaiting ? "" : "; the jobs never all reached their wait");
  std::fflush(stdout);
  // Pool threads stuck for good would hold the exit (it joins them).
  if (!finished) std::_Exit(1);
}

class SerialSyncChild : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv(kChildVariable)) GTEST_SKIP() << "runs only as the child of SerialSyncTest";
  }
};

TEST_F(SerialSyncChild, Own64) {
  runJobsWaitingForAHeldQueue(64, true);
}
TEST_F(SerialSyncChild, Own100) {
  runJobsWaitingForAHeldQueue(100, true);
}
TEST_F(SerialSyncChild, Global70) {
  runJobsWaitingForAHeldQueue(70, false);
}
TEST_F(SerialSyncChild, Answers70) {
  runJobsWaitingForAHeldQueue(70, false, Waits::ForAnAnswer);
}
TEST_F(SerialSyncChild, Own6) {
  runJobsWaitingForAHeldQueue(6, true);
}
TEST_F(SerialSyncChild, Answer6) {
  runJobsWaitingForAHeldQueue(6, true, Waits::ForTheQueuesAnswer);
}
TEST_F(SerialSyncChild, BoundedAnswer6) {
  runJobsWaitingForAHeldQueue(6, true, Waits::ForTheQueuesAnswerWithABound);
}
TEST_F(SerialSyncChild, Until6) {
  runJobsWaitingForAHeldQueue(6, true, Waits::UntilTheQueueSetsIt);
}

// One shape in a child process of its own, its standard error in `logPath`; several run side by
// side.
class ShapeChild {
 public:
  ShapeChild(const std::string& name, std::string logPath, const ChildProcess::Limits& limits = {})
      : logPath_(std::move(logPath)),
        child_("/proc/self/exe", {"--gtest_filter=SerialSyncChild." + name}, environment(limits), logPath_,
               limits) {}

  // The child's summary line ("(no summary)" when it ended or stopped without one), and how it
  // ended: 0 unless a check of its own or a sanitizer found a fault.
  std::string summary() {
    const auto line = child_.started() ? child_.waitForLine(kSummary, 150s) : std::nullopt;
    status_ = child_.waitForExit(60s);
    return line.value_or("(no summary)");
  }
  std::optional<int> status() const { return status_; }
  std::string log() const {
    std::ifstream in(logPath_);
    std::stringstream errors;
    errors << in.rdbuf();
    return errors.str();
  }

 private:
  static std::map<std::string, std::string> environment(const ChildProcess::Limits& limits) {
    std::map<std::string, std::string> variables{{kChildVariable, "1"}};
    // Leak checking starts a thread of its own at exit, which a limit of threads refuses.
    if (limits.threads) variables.emplace("ASAN_OPTIONS", "detect_leaks=0");
    return variables;
  }

  std::string logPath_;
  ChildProcess child_;
  std::optional<int> status_;
};

std::string allDone(int jobs) {
  return std::string(kSummary) + std::to_string(jobs) + " of " + std::to_string(jobs) +
         "; out of turn: 0; strangers: 0; before the tasks ahead: 0; order: 0123456789";
}

// As many jobs as the pool has threads, and more, each on its own serial queue; more jobs on the
// global queue than the pool has threads; and as many waiting for an answer from the queue.
TEST(SerialSyncTest, JobsWaitingForAQueueNeverWaitBehindItsDrain) {
  const std::pair<const char*, int> shapes[] = {
      {"Own64", 64}, {"Own100", 100}, {"Global70", 70}, {"Answers70", 70}};
  TempSandbox sandbox;
  std::vector<std::unique_ptr<ShapeChild>> children;
  for (const auto& shape : shapes)
    children.push_back(
        std::make_unique<ShapeChild>(shape.first, sandbox.path(shape.first + std::string(".log"))));
  for (std::size_t i = 0; i < children.size(); ++i) {
    ShapeChild& child = *children[i];
    EXPECT_EQ(child.summary(), allDone(shapes[i].second)) << shapes[i].first << "\n" << child.log();
    EXPECT_EQ(child.status(), std::optional<int>(0)) << shapes[i].first << "\n" << child.log();
  }
}

// The system grants the pool a few threads only: the refused ones leave no job waiting for ever,
// whether it waits in sync or for an answer the queue gives (with a bound or without, through the
// answer or through what the queue's task sets).
TEST(SerialSyncTest, JobsWaitingForAQueueRunItWhenTheSystemRefusesThreads) {
  ChildProcess::Limits limits;
  limits.threads = 4;
  TempSandbox sandbox;
  // One child at a time: where the system gives a child no user namespace of its own, the limit
  // counts the threads of every child of the same user, so children side by side would starve
  // each other of the threads each is meant to have.
  for (const char* shape : {"Own6", "Answer6", "BoundedAnswer6", "Until6"}) {
    ShapeChild child(shape, sandbox.path(shape + std::string(".log")), limits);
    EXPECT_EQ(child.summary(), allDone(6)) << shape << "\n" << child.log();
    EXPECT_EQ(child.status(), std::optional<int>(0)) << shape << "\n" << child.log();
    EXPECT_NE(child.log().find("refused a worker thread"), std::string::npos) << shape << "\n" << child.log();
  }
}

}  // namespace
