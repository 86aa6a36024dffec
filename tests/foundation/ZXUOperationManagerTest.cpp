/*
 * Covers the helpers that run work later or on another thread: numbered serial queues, delayed
 * tasks, an operation queue, a counted dispatch, block timers and a time keeper. Time is moved by
 * hand, so delays are checked to the millisecond with no real waiting. Where the order between
 * threads matters, a gate holds a task in place until the test has looked at the state in between.
 * Counters touched on other threads are atomic or guarded by a lock.
 */
#include "foundation/ZXUOperationManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "FoundationTestSupport.h"
#include "foundation/ZXUDispatch.h"
#include "foundation/ZXUTimeKeeper.h"
#include "foundation/ZXUTimerBlock.h"
#include "platform/dispatch/RunLoop.h"
#include "support/Gate.h"

using namespace std::chrono_literals;

namespace {

class ZXUOperationManagerTest : public ManualClockTest {
 protected:
  // The manager is shared, so without this a setting such as the limit of one operation at a time
  // would carry over into the next test.
  void TearDown() override { ZXUOperationManager::resetSharedInstance(); }
};

// Appends from any thread.
class Trace {
 public:
  void add(int value) {
    std::lock_guard lock(mutex_);
    values_.push_back(value);
  }
  std::vector<int> values() const {
    // The list is copied while the lock is held, so the caller can compare it even if a thread
    // adds more afterwards.
    std::lock_guard lock(mutex_);
    return values_;
  }

 private:
  // Mutable because values() is const and still has to lock it.
  mutable std::mutex mutex_;
  std::vector<int> values_;
};

TEST_F(ZXUOperationManagerTest, SerialQueueRunsTasksInOrderAndRefusesUnknownNumbers) {
  auto manager = ZXUOperationManager::sharedInstance();
  ASSERT_EQ(manager->queue_serial().size(), 1u);
  EXPECT_EQ(manager->queue_serial()[0]->label(), "zxuFoundation.thread.background_serial_queue.0");
  Trace trace;
  for (int i = 0; i < 50; ++i)
    EXPECT_TRUE(manager->dispatchAsyncBackgroudQueue(0, [&trace, i] { trace.add(i); }));
  time.settle();
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i)
    expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(trace.values(), expected);

  ZXUOperation older;
  struct Case {
    ZXUOperationQueues* queues;
    int index;
    bool accepted;
  };
  // The manager has a single serial queue, so only number 0 is valid there. The older class still
  // takes 2 and refuses 3, and -1 must be refused instead of being used as an index.
  const Case cases[] = {
      {manager.get(), 1, false}, {manager.get(), -1, false}, {&older, 2, true}, {&older, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    std::atomic<bool> ran{false};
    // A refused call returns false and drops its task, so "ran" stays false. Both tasks refer to
    // this round's flag, which is why the clock is moved before the round ends.
    EXPECT_EQ(c.queues->dispatchAsyncBackgroudQueue(c.index, [&ran] { ran = true; }), c.accepted);
    EXPECT_EQ(c.queues->dispatchBackGroudQueueAfterDelay(c.index, 5, [&ran] { ran = true; }), c.accepted);
    time.advance(5ms);
    EXPECT_EQ(ran, c.accepted);
  }
}

TEST_F(ZXUOperationManagerTest, DelayedTasksNeverRunEarly) {
  auto manager = ZXUOperationManager::sharedInstance();
  std::atomic<int> mainRuns{0}, globalRuns{0}, serialRuns{0};
  std::atomic<bool> onMain{false};
  ZXUOperationManager::dispatchMainQueueAfterDelay(1500, [&] {
    onMain = plat::isMainThread();
    ++mainRuns;
  });
  ZXUOperationManager::dispatchGlobalQueueAfterDelay(1500, [&] { ++globalRuns; });
  manager->dispatchBackGroudQueueAfterDelay(0, 1500, [&] { ++serialRuns; });
  // One millisecond short of 1500: nothing may have run yet. The next millisecond completes the
  // delay for all three.
  time.advance(1499ms);
  EXPECT_EQ(mainRuns + globalRuns + serialRuns, 0);
  time.advance(1ms);
  EXPECT_EQ(mainRuns, 1);
  EXPECT_EQ(globalRuns, 1);
  EXPECT_EQ(serialRuns, 1);
  EXPECT_TRUE(onMain);
}

TEST_F(ZXUOperationManagerTest, SyncOnMainFromMainRunsInlineAndFromElsewhereWaits) {
  bool ran = false;
  // Called on the main thread, the task must run at once; waiting there for the main queue would
  // never end.
  ZXUOperationManager::dispatchSyncMainQueue([&] { ran = true; });
  EXPECT_TRUE(ran);

  std::atomic<bool> ranOnMain{false}, returned{false};
  std::thread worker([&] {
    ZXUOperationManager::dispatchSyncMainQueue([&] { ranOnMain = plat::isMainThread(); });
    returned = true;
  });
  // The worker is blocked until the main queue runs its task, so the main thread has to keep
  // working here. Joining first would leave each waiting for the other.
  EXPECT_TRUE(support::runMainUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_TRUE(ranOnMain);

  bool global = false;
  ZXUOperationManager::dispatchSyncGlobalQueue([&] { global = true; });
  EXPECT_TRUE(global);
  // The older instance forms are the same calls.
  int asyncRuns = 0;
  ZXUOperationManager::sharedInstance()->dispatchAsyncMainQueue([&] { ++asyncRuns; });
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(asyncRuns, 1);
}

TEST_F(ZXUOperationManagerTest, CancelAllStopsOperationsNotYetStarted) {
  auto manager = ZXUOperationManager::sharedInstance();
  // With one operation at a time, the second cannot start while the first stands at the gate.
  manager->backgroundQueque().setMaxConcurrentOperationCount(1);
  const support::Gate gate;
  std::atomic<bool> started{false}, second{false};
  manager->addOperation(std::make_shared<plat::Operation>([&, gate] {
    started = true;
    gate.wait();
  }));
  manager->addOperations({std::make_shared<plat::Operation>([&] { second = true; })});
  // Cancelling before the first operation has started could stop that one as well and leave the
  // case untested.
  EXPECT_TRUE(support::runMainUntil([&] { return started.load(); }));
  manager->cancelAllOperation();
  // Opened only after the cancel. The running operation is not broken off by it, so it must be let
  // through before the queue can finish.
  gate.open();
  EXPECT_TRUE(support::runUntilFinished(manager->backgroundQueque()));
  EXPECT_FALSE(second);
}

TEST_F(ZXUOperationManagerTest, CountedDispatchCountsUntilEveryTaskFinished) {
  const auto& queue = zxu_serial_queue();
  EXPECT_EQ(queue->label(), "zxu_global_serial_queue");
  // The counter is global, so the checks are made against its value at the start and not against
  // zero.
  const int before = bk_task_count.load();
  const support::Gate gate;
  std::atomic<int> ran{0};
  for (int i = 0; i < 10; ++i) {
    zxu_dispatch_async(queue, [&ran, gate] {
      gate.wait();
      ++ran;
    });
  }
  // All ten count from the moment they are handed over, though none can have finished behind the
  // closed gate.
  EXPECT_EQ(bk_task_count.load(), before + 10);
  gate.open();
  time.settle();
  EXPECT_EQ(ran, 10);
  EXPECT_EQ(bk_task_count.load(), before);
}

TEST_F(ZXUOperationManagerTest, RepeatingBlockTimerFiresUntilInvalidatedAndThenLetsGo) {
  int fired = 0;
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  // The block takes its own copy of "held". Once the local pointer is reset, only the block keeps
  // the number alive, so "watch" shows when the timer lets go of the block.
  auto timer = zxu_scheduledTimerWithTimeInterval(
      2.0, [&fired, held] { ++fired; }, true);
  held.reset();
  time.advance(1999ms);
  EXPECT_EQ(fired, 0);
  time.advance(1ms);
  EXPECT_EQ(fired, 1);
  // Having fired at 2 s, it fires again at 4 s and 6 s, which makes three.
  time.advance(4s);
  EXPECT_EQ(fired, 3);
  timer->invalidate();
  time.advance(10s);
  EXPECT_EQ(fired, 3);
  // "timer" still exists here, so it is invalidate() that released the block and not the end of
  // the timer.
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(timer->isValid());
}

TEST_F(ZXUOperationManagerTest, OnceOnlyTimerFiresOnceAndAnUnscheduledOneNever) {
  int once = 0, idle = 0;
  // Only a weak pointer is kept, so the timer lives or dies by what the run loop holds. After its
  // single firing it is let go.
  std::weak_ptr<plat::Timer> dropped = zxu_scheduledTimerWithTimeInterval(
      0.5, [&] { ++once; }, false);
  auto unscheduled = zxu_timerWithTimeInterval(
      0.5, [&] { ++idle; }, true);
  EXPECT_FALSE(dropped.expired());  // the run loop holds a scheduled timer
  time.advance(5s);
  EXPECT_EQ(once, 1);
  EXPECT_TRUE(dropped.expired());
  EXPECT_EQ(idle, 0);
  // The interval counts from here and not from creation: one second gives two firings of 0.5 s,
  // and the 5 s that passed before are not made up.
  unscheduled->schedule();
  time.advance(1s);
  EXPECT_EQ(idle, 2);
  unscheduled->invalidate();
}

TEST_F(ZXUOperationManagerTest, TimeKeeperReportsInItsUnit) {
  struct Case {
    std::uint16_t format;
    plat::Duration wait;
    double expected;
  };
  // Format 0 reports seconds, 1 milliseconds, 2 microseconds and 3 nanoseconds, so 3 ms under
  // format 2 reads 3000. An unknown format such as 7 falls back to seconds.
  const Case cases[] = {
      {1, 250ms, 250}, {0, 1500ms, 1.5}, {2, 3ms, 3000}, {3, 1us, 1000}, {7, 2s, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ZXUTimeKeeper keeper;
    keeper.setConvertFormat(c.format);
    time.advance(c.wait);
    EXPECT_DOUBLE_EQ(keeper.timeElapsed(), c.expected);
    // A stopped keeper reports 0 and not the time reached so far; resetKeeper starts it counting
    // afresh in the same unit.
    keeper.stopKeeper();
    EXPECT_EQ(keeper.timeElapsed(), 0);
    keeper.resetKeeper();
    time.advance(c.wait);
    EXPECT_DOUBLE_EQ(keeper.timeElapsed(), c.expected);
  }
  EXPECT_EQ(ZXUTimeKeeper::sharedInstance(), ZXUTimeKeeper::sharedInstance());
  ZXUTimeKeeper::resetSharedInstance();
}

}  // namespace
