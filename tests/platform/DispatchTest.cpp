#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchGroup.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/MainRelease.h"
#include "platform/dispatch/OperationQueue.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/dispatch/TaskEscape.h"
#include "support/Gate.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"

using namespace std::chrono_literals;
using plat::DispatchQueue;

namespace {

// Records labels in order from any thread.
class Log {
 public:
  void add(std::string s) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(s));
  }
  std::vector<std::string> items() const {
    std::lock_guard lock(mutex_);
    return items_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> items_;
};

class Dispatch : public ManualClockTest {};

// The give-up reports of settling, heard with short bounds from hear() on; the bounds and the
// handler that fails the test come back when it ends.
class SettleReports {
 public:
  SettleReports() = default;
  SettleReports(const SettleReports&) = delete;
  SettleReports& operator=(const SettleReports&) = delete;
  ~SettleReports() {
    plat::ManualClock::resetSettleBounds();
    plat::ManualClock::setGiveUpHandler([](const std::string& message) { ADD_FAILURE() << message; });
  }
  std::vector<std::string>& hear() {
    plat::ManualClock::setGiveUpHandler([this](const std::string& m) { reports_.push_back(m); });
    plat::ManualClock::setSettleBounds(200ms, 500ms);
    return reports_;
  }

 private:
  std::vector<std::string> reports_;
};

TEST_F(Dispatch, TimersFireInDueOrderAndCancelledOnesNever) {
  Log log;
  auto serial = DispatchQueue::serial("test.serial");
  auto main = DispatchQueue::main();
  struct Timer {
    const char* name;
    plat::Duration delay;
    bool onMain;
  };
  const Timer table[] = {{"c", 300ms, true}, {"a", 100ms, false},  {"e", 2s, false},
                         {"b", 200ms, true}, {"b2", 200ms, false}, {"d", 1s, true}};
  for (const auto& t : table) {
    (t.onMain ? main : serial)->after(t.delay, [&log, n = std::string(t.name)] { log.add(n); });
  }
  auto cancelled = serial->schedule(150ms, [&log] { log.add("cancelled"); });
  auto dropped = std::make_unique<plat::TimerHandle>(main->schedule(250ms, [&log] { log.add("dropped"); }));
  cancelled.cancel();
  dropped.reset();

  time.advance(99ms);
  EXPECT_TRUE(log.items().empty());
  time.advance(1ms);
  EXPECT_EQ(log.items(), (std::vector<std::string>{"a"}));
  time.advance(900ms);
  EXPECT_EQ(log.items(), (std::vector<std::string>{"a", "b", "b2", "c", "d"}));
  time.advance(10s);
  EXPECT_EQ(log.items(), (std::vector<std::string>{"a", "b", "b2", "c", "d", "e"}));
  EXPECT_EQ(time.clock().pendingTimers(), 0u);
}

TEST_F(Dispatch, ClockMovesWallMonotonicAndBootTimeTogether) {
  auto& clock = time.clock();
  const auto wall = clock.now();
  const auto mono = clock.monotonic();
  const auto boot = clock.sinceBoot();
  time.advance(5s);
  EXPECT_EQ(clock.now() - wall, 5s);
  EXPECT_EQ(clock.monotonic() - mono, 5s);
  EXPECT_EQ(clock.sinceBoot() - boot, 5s);
  EXPECT_DOUBLE_EQ(plat::Date::now().secondsSince1970, 1767600005.0);
}

TEST_F(Dispatch, RepeatingTimerRunsUntilCancelledAndTasksItQueueRunBeforeTheNextTick) {
  std::vector<std::string> seen;
  auto main = DispatchQueue::main();
  auto timer = main->scheduleRepeating(1s, 1s, [&] {
    seen.push_back("tick");
    main->after(500ms, [&] { seen.push_back("half"); });
  });
  time.advance(3s);
  EXPECT_EQ(seen, (std::vector<std::string>{"tick", "half", "tick", "half", "tick"}));
  timer.cancel();
  EXPECT_FALSE(timer.active());
  time.advance(10s);
  EXPECT_EQ(seen.size(), 6u);  // the last half-second task still ran; no more ticks
}

// A repeating timer whose queue was busy past many of its times has one tick waiting, then
// goes on at its own times still ahead; a queue that does not get to its tick holds only that one.
TEST_F(Dispatch, ARepeatingTimerBehindABusyQueueHasOneTickWaiting) {
  int ticks = 0;
  auto main = DispatchQueue::main();
  auto timer = main->scheduleRepeating(10ms, 10ms, [&] {
    ++ticks;
    if (ticks == 1) time.clock().pass(2s);  // the tick kept the thread two seconds
  });
  // The 199 times missed meanwhile give one tick, as soon as the thread is free.
  time.advance(10ms);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(plat::RunLoop::runUntilIdle(), 0u);
  time.advance(9ms);
  EXPECT_EQ(ticks, 2);
  time.advance(1ms);
  EXPECT_EQ(ticks, 3);

  // Ten of its times pass while the main thread does not get to the queue: one tick waits.
  std::thread elsewhere([&] { time.advance(100ms); });
  elsewhere.join();
  EXPECT_EQ(plat::RunLoop::runUntilIdle(), 1u);
  EXPECT_EQ(ticks, 4);
  timer.cancel();
}

TEST_F(Dispatch, SerialQueueKeepsOrderAndRunsNestedSyncInline) {
  auto q = DispatchQueue::serial("test.order");
  std::vector<int> order;
  for (int i = 0; i < 200; ++i)
    q->async([&order, i] { order.push_back(i); });
  bool nestedRan = false;
  q->sync([&] {
    EXPECT_TRUE(q->isCurrent());
    EXPECT_EQ(DispatchQueue::currentLabel(), "test.order");
    q->sync([&] { nestedRan = true; });  // would deadlock on the platform's queues
  });
  EXPECT_TRUE(nestedRan);
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; ++i)
    EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  EXPECT_FALSE(q->isCurrent());
}

TEST_F(Dispatch, SyncOnMainFromMainRunsInlineAndFromElsewhereWaitsForTheRunLoop) {
  auto main = DispatchQueue::main();
  bool inline_ = false;
  main->sync([&] { inline_ = plat::isMainThread(); });
  EXPECT_TRUE(inline_);

  std::atomic<bool> ranOnMain{false};
  auto bg = DispatchQueue::serial("test.bg");
  bg->async([&] { main->sync([&] { ranOnMain = plat::isMainThread(); }); });
  time.settle();  // drains the main queue while the background task waits
  EXPECT_TRUE(ranOnMain);
}

TEST(RunLoop, WhileAnAnswerIsExpectedTasksFromOtherThreadsAndStopStillEndTheWait) {
  const plat::RunLoop::ExpectedAnswer expected;
  std::atomic<int> ran{0};
  // A task queued by another thread runs, and stop() from another thread ends run(), whether
  // they arrive while the idle loop watches the queue or after it went to sleep.
  std::thread answer([&] {
    DispatchQueue::main()->async([&] { ++ran; });
    support::runMainUntil(support::Pump::None, [&] { return ran.load() == 1; });
    plat::RunLoop::stop();
  });
  plat::RunLoop::run();
  answer.join();
  EXPECT_EQ(ran.load(), 1);

  std::thread later([&] { DispatchQueue::main()->async([] { plat::RunLoop::stop(); }); });
  plat::RunLoop::run();
  later.join();
}

TEST_F(Dispatch, SyncOnAnIdleSerialQueueRunsInPlaceAndHoldsTheQueue) {
  auto q = DispatchQueue::serial("test.inplace");
  Log log;
  std::thread::id ranOn;
  q->sync([&] {
    ranOn = std::this_thread::get_id();
    EXPECT_TRUE(q->isCurrent());
    EXPECT_EQ(DispatchQueue::currentLabel(), "test.inplace");
    // Work queued meanwhile, here and from another thread, waits for the task in place.
    q->async([&] { log.add("queued inside"); });
    std::thread([&] { q->async([&] { log.add("queued outside"); }); }).join();
    log.add("in place");
  });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(q->isCurrent());
  q->sync([] {});  // after everything queued before it
  EXPECT_EQ(log.items(), (std::vector<std::string>{"in place", "queued inside", "queued outside"}));

  // A thrown task gives the queue back as well.
  EXPECT_THROW(q->sync([] { throw std::runtime_error("x"); }), std::runtime_error);
  q->async([&] { log.add("after the throw"); });
  q->sync([] {});
  EXPECT_EQ(log.items().back(), "after the throw");
}

TEST_F(Dispatch, SyncPassesExceptionsToTheCaller) {
  auto q = DispatchQueue::serial("test.throw");
  EXPECT_THROW(q->sync([] { throw std::runtime_error("x"); }), std::runtime_error);
  bool after = false;
  q->sync([&] { after = true; });
  EXPECT_TRUE(after);
}

TEST_F(Dispatch, ConcurrentQueueRunsTasksAtOnce) {
  auto q = DispatchQueue::concurrent("test.concurrent");
  std::atomic<int> inside{0}, peak{0};
  std::atomic<bool> release{false};
  plat::DispatchGroup group;
  for (int i = 0; i < 4; ++i) {
    group.async(q, [&] {
      const int now = ++inside;
      int seen = peak.load();
      while (now > seen && !peak.compare_exchange_weak(seen, now)) {
      }
      while (!release && peak < 4)
        std::this_thread::yield();
      --inside;
    });
  }
  const bool finished = group.wait(10s);
  release = true;  // never leave a task spinning on this frame's variables
  ASSERT_TRUE(finished || group.wait(10s));
  EXPECT_EQ(peak, 4);
}

TEST_F(Dispatch, GroupNotifiesOnceAllTasksLeft) {
  plat::DispatchGroup group;
  auto q = DispatchQueue::serial("test.group");
  std::atomic<int> done{0};
  bool notified = false;
  for (int i = 0; i < 5; ++i)
    group.async(q, [&] { ++done; });
  group.enter();
  group.notify(DispatchQueue::main(), [&] { notified = (done == 5); });
  time.settle();
  EXPECT_FALSE(notified);
  group.leave();
  time.settle();
  EXPECT_TRUE(notified);
}

// Work that keeps queueing more never stops making progress, so only the bound on settling as a
// whole ends it; work that is stuck ends at the no-progress bound. Either report names the queue.
TEST_F(Dispatch, SettlingEndsWithWhatWasStillRunningWhenWorkChurnsOrSticks) {
  SettleReports settling;
  auto& reports = settling.hear();

  // Each task takes a moment and queues the next as it ends, so the count of work left reads 1
  // however many tasks finish: the tasks finishing are the progress.
  auto churn = DispatchQueue::serial("test.churn");
  std::atomic<bool> stop{false};
  std::function<void()> again = [&] {
    std::this_thread::sleep_for(2ms);
    if (!stop) churn->async(again);
  };
  churn->async(again);
  time.settle();
  stop = true;
  time.settle();

  auto stuck = DispatchQueue::serial("test.stuck");
  std::promise<void> release;
  stuck->async([gate = release.get_future().share()] { gate.wait(); });
  time.settle();
  release.set_value();
  time.settle();

  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("still busy"), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("test.churn"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("no progress"), std::string::npos) << reports[1];
  EXPECT_NE(reports[1].find("test.stuck"), std::string::npos) << reports[1];
}

// An answer on its way lands at the time it was asked for, before any later timer fires, however
// long its thread takes; one that never comes is named and time moves on without it.
TEST_F(Dispatch, AdvanceMovesToNoLaterTimerWhileAnAwaitedAnswerIsOnItsWay) {
  SettleReports settling;
  Log log;
  const auto now = [&] {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(time.clock().monotonic()).count());
  };
  std::atomic<std::size_t> away{1};
  time.clock().setAwaited([&] { return away.load(); });
  DispatchQueue::main()->after(10ms, [&] { log.add("timer " + now()); });
  // The answer's thread is slow (a busy machine): the timer 10 ms on must still come after it.
  std::thread answering([&] {
    std::this_thread::sleep_for(50ms);
    plat::dispatchMainAsync([&] { log.add("answer " + now()); });
    away = 0;
  });
  time.advance(1s);
  answering.join();
  EXPECT_EQ(log.items(), (std::vector<std::string>{"answer 1000000", "timer 1000010"}));

  // The answer is handed to the main queue just before the count falls, after the clock last let
  // queued work run: it still lands before the timer. (The count's first read hands it over, so
  // the moment is the same in every run.)
  Log late;
  bool handed = false;
  time.clock().setAwaited([&] {
    if (!handed) {
      handed = true;
      plat::dispatchMainAsync([&] { late.add("answer " + now()); });
      away = 0;
    }
    return away.load();
  });
  away = 1;
  DispatchQueue::main()->after(10ms, [&] { late.add("timer " + now()); });
  time.advance(1s);
  EXPECT_EQ(late.items(), (std::vector<std::string>{"answer 1001000", "timer 1001010"}));
  time.clock().setAwaited([&] { return away.load(); });

  auto& reports = settling.hear();
  away = 1;
  bool fired = false;
  DispatchQueue::main()->after(10ms, [&] { fired = true; });
  time.advance(1s);
  EXPECT_TRUE(fired);
  ASSERT_FALSE(reports.empty());
  EXPECT_NE(reports[0].find("1 answer(s) awaited"), std::string::npos) << reports[0];
  time.clock().setAwaited(nullptr);
}

// A count that keeps moving without reaching 0 (loads asked again, two that overlap) never stays
// put for the no-progress bound: the bound on the whole wait ends it, reported, and time moves on.
TEST_F(Dispatch, AdvanceStopsAwaitingACountThatKeepsMovingAtTheTotalBound) {
  SettleReports settling;
  auto& reports = settling.hear();
  // 1, 2, 1, 2, ... read after read; it lets go on its own only long after the total bound, so a
  // wait without one returns late and unreported instead of hanging the run.
  const auto letGo = std::chrono::steady_clock::now() + 5s;
  std::size_t reads = 0;
  time.clock().setAwaited([&]() -> std::size_t {
    if (std::chrono::steady_clock::now() > letGo) return 0;
    return ++reads % 2 + 1;
  });
  bool fired = false;
  DispatchQueue::main()->after(10ms, [&] { fired = true; });
  time.advance(1s);
  time.clock().setAwaited(nullptr);
  EXPECT_TRUE(fired);
  EXPECT_TRUE(std::chrono::steady_clock::now() < letGo) << "the wait ended only when the count let go";
  ASSERT_FALSE(reports.empty());
  EXPECT_NE(reports[0].find("still on their way after 0.5 s"), std::string::npos) << reports[0];
}

TEST_F(Dispatch, RunForAdvancesTheManualClock) {
  bool fired = false;
  DispatchQueue::main()->after(30s, [&] { fired = true; });
  plat::RunLoop::runFor(29s);
  EXPECT_FALSE(fired);
  plat::RunLoop::runFor(1s);
  EXPECT_TRUE(fired);
}

TEST(OperationQueue, NeverRunsMoreThanItsWidthAndHonoursDependencies) {
  plat::OperationQueue queue("test.ops", 4);
  constexpr int kOperations = 16;
  std::atomic<int> inside{0}, peak{0}, entered{0}, neverFull{0};
  std::vector<std::shared_ptr<plat::Operation>> ops;
  for (int i = 0; i < kOperations; ++i) {
    ops.push_back(queue.addOperation([&] {
      const int now = ++inside;
      ++entered;
      int seen = peak.load();
      while (now > seen && !peak.compare_exchange_weak(seen, now)) {
      }
      // Each holds its place until the queue is full, so a queue wider than its width shows.
      if (!support::runMainUntil(support::Pump::None, [&] { return inside >= 4 || entered == kOperations; }))
        ++neverFull;
      --inside;
    }));
  }
  ASSERT_TRUE(queue.waitUntilAllOperationsAreFinished(30s));
  EXPECT_EQ(neverFull, 0);
  EXPECT_LE(peak, 4);
  EXPECT_EQ(queue.peakConcurrency(), peak);

  std::vector<std::string> order;
  std::mutex m;
  auto first = std::make_shared<plat::Operation>([&] {
    std::lock_guard l(m);
    order.push_back("first");
  });
  auto second = std::make_shared<plat::Operation>([&] {
    std::lock_guard l(m);
    order.push_back("second");
  });
  second->addDependency(first);
  queue.addOperation(second);
  queue.addOperation(first);
  ASSERT_TRUE(queue.waitUntilAllOperationsAreFinished(30s));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(OperationQueue, CancelledOperationsDoNotRun) {
  plat::OperationQueue queue("test.cancel", 1);
  std::atomic<bool> release{false};
  std::atomic<int> ran{0};
  queue.addOperation([&] {
    while (!release)
      std::this_thread::yield();
  });
  auto later = queue.addOperation([&] { ++ran; });
  later->cancel();
  release = true;
  ASSERT_TRUE(queue.waitUntilAllOperationsAreFinished(30s));
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(later->isFinished());
}

}  // namespace

TEST(DispatchCurrent, NamesTheQueueOfTheRunningTask) {
  EXPECT_EQ(plat::DispatchQueue::current(), plat::DispatchQueue::main());
  const auto serial = plat::DispatchQueue::serial("current.serial");
  const auto global = plat::DispatchQueue::global();
  plat::DispatchQueuePtr seenInSerial, seenInGlobal, seenOffQueue;
  serial->sync([&] { seenInSerial = plat::DispatchQueue::current(); });
  global->sync([&] { seenInGlobal = plat::DispatchQueue::current(); });
  std::thread([&] { seenOffQueue = plat::DispatchQueue::current(); }).join();
  EXPECT_EQ(seenInSerial, serial);
  EXPECT_EQ(seenInGlobal, global);
  EXPECT_EQ(seenOffQueue, nullptr);
}

// A task that throws is reported under its queue's label and its queue runs the next task: one
// bad answer on a queue never ends the process.
TEST(TaskEscape, AThrowingTaskIsReportedWithItsQueueAndTheQueueGoesOn) {
  struct Report {
    std::string queue, what;
  };
  std::mutex m;
  std::vector<Report> reports;
  const auto previous = plat::TaskEscape::setHandler([&](const std::string& queue, const std::string& what) {
    std::lock_guard l(m);
    reports.push_back({queue, what});
  });
  const auto reported = [&] {
    std::lock_guard l(m);
    return reports.size();
  };

  plat::OperationQueue operations("test.escape.ops", 1);
  struct Case {
    std::string label;
    std::function<void(plat::Task)> post;
  };
  const std::vector<Case> cases = {
      {"com.apple.main-thread", [](plat::Task t) { DispatchQueue::main()->async(std::move(t)); }},
      {"test.escape.serial",
       [serial = DispatchQueue::serial("test.escape.serial")](plat::Task t) { serial->async(std::move(t)); }},
      {"test.escape.concurrent", [concurrent = DispatchQueue::concurrent("test.escape.concurrent")](
                                     plat::Task t) { concurrent->async(std::move(t)); }},
      {"test.escape.ops", [&](plat::Task t) { operations.addOperation(std::move(t)); }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    std::atomic<bool> next{false};
    cases[i].post([] { throw std::runtime_error("no such user"); });
    cases[i].post([] { throw 42; });
    cases[i].post([&] { next = true; });
    ASSERT_TRUE(support::runMainUntil([&] { return next.load() && reported() == 2 * (i + 1); }));
    std::lock_guard l(m);
    // A concurrent queue may report its two in either order.
    std::vector<std::string> whats;
    for (std::size_t r = 2 * i; r < 2 * i + 2; ++r) {
      EXPECT_EQ(reports[r].queue, cases[i].label);
      whats.push_back(reports[r].what);
    }
    std::sort(whats.begin(), whats.end());
    EXPECT_EQ(whats, (std::vector<std::string>{"an exception of unknown type", "no such user"}));
  }
  // A synchronous task still hands its exception to the caller that waits for it.
  EXPECT_THROW(DispatchQueue::serial("test.escape.sync")->sync([] { throw std::runtime_error("x"); }),
               std::runtime_error);
  plat::TaskEscape::setHandler(previous);
}

// The last reference of an object a background task locked is dropped on the main thread.
TEST(MainRelease, ABackgroundTaskHoldingTheLastReferenceHandsItToTheMainQueue) {
  // Shared with the task, which may outlive a test that failed.
  struct Probe {
    explicit Probe(std::shared_ptr<std::atomic<int>> released) : releasedOnMain(std::move(released)) {}
    ~Probe() { *releasedOnMain = plat::isMainThread() ? 1 : 2; }
    std::shared_ptr<std::atomic<int>> releasedOnMain;
  };
  const auto released = std::make_shared<std::atomic<int>>(0);
  auto owner = std::make_shared<Probe>(released);
  std::weak_ptr<Probe> weak = owner;
  const auto locked = std::make_shared<std::atomic<bool>>(false);
  const support::Gate closed;
  DispatchQueue::global()->async([locked, closed, weak] {
    auto held = weak.lock();
    *locked = true;
    closed.wait();
    plat::releaseOnMain(std::move(held));
  });
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return locked->load(); }));
  owner.reset();  // the page closes while the task still holds it
  closed.open();
  ASSERT_TRUE(support::runMainUntil([&] { return released->load() != 0; }));
  EXPECT_EQ(*released, 1);
}

// What a watch for a held main thread reads: set while a main-queue task runs (from its start, an
// inner drain inside it counting as the same task), and clear between tasks.
TEST_F(Dispatch, TheMainThreadsRunningTaskTellsWhenItBegan) {
  EXPECT_FALSE(plat::RunLoop::taskRunningSince());
  std::optional<std::chrono::steady_clock::time_point> outer, inner;
  const auto before = std::chrono::steady_clock::now();
  DispatchQueue::main()->async([&] {
    outer = plat::RunLoop::taskRunningSince();
    DispatchQueue::main()->async([&] { inner = plat::RunLoop::taskRunningSince(); });
    plat::RunLoop::runUntilIdle();
  });
  plat::RunLoop::runUntilIdle();
  ASSERT_TRUE(outer && inner);
  EXPECT_GE(*outer, before);
  EXPECT_EQ(*inner, *outer);
  EXPECT_FALSE(plat::RunLoop::taskRunningSince());
}

namespace {

// A shared object made before anything read the clock, whose destructor reads it, as a shared
// player stops its sound when its static goes at exit.
struct ReadsTheClockWhenDestroyed {
  ~ReadsTheClockWhenDestroyed() {
    if (plat::Clock::current().monotonic().count() < 0) std::_Exit(5);
  }
};

}  // namespace

// Statics go at exit in the reverse order they were made, so one made before the clock was first
// read goes after the clock's own: the clock is still there for it.
TEST(ClockAtExit, AStaticMadeBeforeTheClockStillReadsItAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static ReadsTheClockWhenDestroyed reader;
        (void)plat::Clock::current().monotonic();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
