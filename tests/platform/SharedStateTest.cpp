// The process-wide reset registry, the shared instances on it and the tests' bounded wait.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/ResetRegistry.h"
#include "platform/base/SharedInstance.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/dispatch/DispatchQueue.h"
#include "support/Gate.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"

namespace {

std::string& order() {
  static std::string text;
  return text;
}

void resetFirstMade() {
  order() += "first ";
}

void resetMadeWhileResetting() {
  order() += "late ";
}

void resetMadeLater() {
  order() += "later ";
  // A reset that makes its instance afresh adds (again) on the way; that add runs next time.
  plat::ResetRegistry::add(&resetMadeWhileResetting);
}

TEST(ResetRegistry, RunsTheLastAddedFirstAndEachResetOnce) {
  plat::ResetRegistry::add(&resetFirstMade);
  plat::ResetRegistry::add(&resetMadeLater);
  plat::ResetRegistry::addOnce<&resetFirstMade>();  // already there: keeps its first place
  order().clear();
  plat::ResetRegistry::runAll();
  // Other resets of the process may run between ours; ours keep their order.
  EXPECT_LT(order().find("later"), order().find("first"));
  EXPECT_EQ(order().find("late "), std::string::npos);
  order().clear();
  plat::ResetRegistry::runAll();
  EXPECT_LT(order().find("late "), order().find("later"));
  EXPECT_LT(order().find("later"), order().find("first"));
}

struct Counter {
  Counter() { ++made(); }
  explicit Counter(int start) : value(start) { ++made(); }
  static int& made() {
    static int n = 0;
    return n;
  }
  int value = 0;
};
struct OtherSlot {};

// A job still running when the resets run reports to the state they drop: it finishes first, and
// its answer on the main queue (which it waits for) is delivered before any reset runs.
struct StateOwner {
  std::vector<std::string> heard;
};
std::shared_ptr<StateOwner> owner;
void dropOwner() {
  owner.reset();
}

TEST(ResetRegistry, AJobStillRunningFinishesAndIsAnsweredBeforeTheResets) {
  owner = std::make_shared<StateOwner>();
  plat::ResetRegistry::addOnce<&dropOwner>();
  std::atomic<bool> started{false};
  std::weak_ptr<StateOwner> weak = owner;
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::Low)->async([&started, weak] {
    started = true;
    plat::DispatchQueue::main()->sync([weak] {
      if (const auto live = weak.lock()) live->heard.push_back("answer");
    });
  });
  ASSERT_TRUE(support::runMainUntil(support::Pump::None, [&] { return started.load(); }));
  const auto kept = owner;  // the test's own look after the reset
  plat::ResetRegistry::runAll();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(kept->heard, std::vector<std::string>{"answer"});
  EXPECT_TRUE(plat::BackgroundWork::finish(std::chrono::milliseconds(0)));
}

TEST(SharedInstance, MakesOneInstanceUntilItIsResetOrReplaced) {
  using Slot = plat::SharedInstance<Counter>;
  Slot::reset();
  EXPECT_EQ(Slot::peek(), nullptr);
  const int before = Counter::made();
  const auto first = Slot::get();
  EXPECT_EQ(Slot::get(), first);
  EXPECT_EQ(Counter::made(), before + 1);
  // A second slot of the same class is its own, made by its own maker.
  using Other = plat::SharedInstance<Counter, OtherSlot>;
  EXPECT_EQ(Other::get([] { return std::make_shared<Counter>(7); })->value, 7);
  EXPECT_NE(Other::get(), first);

  const auto installed = std::make_shared<Counter>(3);
  Slot::set(installed);
  EXPECT_EQ(Slot::get(), installed);
  // The registry drops both; the next use makes a fresh one.
  plat::ResetRegistry::runAll();
  EXPECT_EQ(Slot::peek(), nullptr);
  EXPECT_EQ(Other::peek(), nullptr);
  EXPECT_NE(Slot::get(), installed);
  EXPECT_EQ(Slot::get()->value, 0);
}

TEST(SharedInstance, ThreadsAskingAtOnceShareTheOneMade) {
  using Slot = plat::SharedInstance<Counter>;
  Slot::reset();
  const int before = Counter::made();
  std::vector<std::shared_ptr<Counter>> seen(8);
  std::vector<std::thread> threads;
  for (auto& slot : seen)
    threads.emplace_back([&slot] { slot = Slot::get(); });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(Counter::made(), before + 1);
  for (const auto& instance : seen)
    EXPECT_EQ(instance, seen.front());
}

class RunMainUntilTest : public ManualClockTest {
 protected:
  // Milliseconds since the test began on the manual clock.
  long long elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(plat::Clock::current().monotonic() - start_)
        .count();
  }

 private:
  plat::Duration start_ = plat::Clock::current().monotonic();
};

TEST_F(RunMainUntilTest, DrainsTheMainQueueButNeverMovesTheClock) {
  bool ran = false;
  bool fired = false;
  plat::DispatchQueue::main()->async([&] { ran = true; });
  plat::DispatchQueue::main()->after(std::chrono::seconds(1), [&] { fired = true; });
  EXPECT_TRUE(support::runMainUntil([&] { return ran; }));
  // A wait that runs out answers false; the timer waits for the clock.
  EXPECT_FALSE(support::runMainUntil(
      support::Pump::Settle, [&] { return fired; }, std::chrono::milliseconds(20)));
  time.advance(std::chrono::seconds(1));
  EXPECT_TRUE(fired);
}

// Queued main work, background work still running and a timer due now each leave something to
// run; once they have run, nothing is.
TEST_F(RunMainUntilTest, NothingIsLeftToRunOnlyOnceQueuedWorkAndDueTimersHaveRun) {
  EXPECT_TRUE(support::nothingLeftToRun());
  plat::DispatchQueue::main()->async([] {});
  EXPECT_FALSE(support::nothingLeftToRun());
  time.settle();
  EXPECT_TRUE(support::nothingLeftToRun());

  const support::Gate gate;
  plat::DispatchQueue::global()->async([gate] { gate.wait(); });
  EXPECT_FALSE(support::nothingLeftToRun());
  gate.open();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));

  // A timer due now is left to run until a settle fires it; one due later is not.
  bool fired = false;
  plat::DispatchQueue::main()->after(std::chrono::seconds(0), [&] { fired = true; });
  plat::DispatchQueue::main()->after(std::chrono::seconds(1), [] {});
  EXPECT_FALSE(support::nothingLeftToRun());
  time.settle();
  EXPECT_TRUE(fired);
  EXPECT_TRUE(support::nothingLeftToRun());
}

// A walk over a span looks at its start, at each timer due within it in turn and at its end, and
// moves no further; a look that answers false ends it there.
TEST_F(RunMainUntilTest, AWalkStopsAtEachTimerWithinItsSpanAndAtItsEnd) {
  const auto main = plat::DispatchQueue::main();
  main->after(std::chrono::milliseconds(300), [] {});
  main->after(std::chrono::milliseconds(1500), [] {});  // past the span
  const auto repeating =
      main->scheduleRepeating(std::chrono::milliseconds(400), std::chrono::milliseconds(400), [] {});
  std::vector<long long> looks;
  EXPECT_TRUE(support::walkClock(std::chrono::seconds(1), [&] {
    looks.push_back(elapsed());
    return true;
  }));
  EXPECT_EQ(looks, (std::vector<long long>{0, 300, 400, 800, 1000}));

  looks.clear();
  plat::Duration walked{};
  EXPECT_FALSE(support::walkClock(
      std::chrono::seconds(1),
      [&] {
        looks.push_back(elapsed());
        return looks.size() < 2;
      },
      &walked));
  EXPECT_EQ(looks, (std::vector<long long>{1000, 1200}));
  EXPECT_EQ(elapsed(), 1200);
  EXPECT_EQ(walked, std::chrono::milliseconds(200));
  // A look that is false at once lets no time pass, and says so.
  EXPECT_FALSE(support::walkClock(
      std::chrono::seconds(1), [] { return false; }, &walked));
  EXPECT_EQ(walked, plat::Duration::zero());
  EXPECT_EQ(elapsed(), 1200);
}

TEST(BackgroundWork, ASessionsFinishWaitsForItsOwnWorkAndWhatThatWorkQueuesOnly) {
  using namespace std::chrono_literals;
  const support::Gate released;
  // Work of the process as a whole, held until the end of the test.
  plat::DispatchQueue::serial("t.process")->async([released] { released.wait(); });

  const std::uint64_t session = plat::BackgroundWork::beginSession();
  const support::Gate begun;
  std::atomic<bool> nestedDone{false};
  // A job of the session that queues more work after the next session has begun.
  plat::DispatchQueue::serial("t.user")->async([begun, &nestedDone] {
    begun.wait();
    plat::DispatchQueue::serial("t.user.more")->async([&nestedDone] { nestedDone = true; });
  });
  plat::BackgroundWork::beginSession();
  begun.open();

  EXPECT_TRUE(plat::BackgroundWork::finishSession(session, 10s));
  EXPECT_TRUE(nestedDone.load());
  released.open();
  EXPECT_TRUE(plat::BackgroundWork::finish());
}

// A session's join is bounded: work that never ends holds the main thread only so long. While it
// waits, a wait asked for from a task it runs is refused at once.
TEST(BackgroundWork, AJoinIsBoundedAndNeverNested) {
  using namespace std::chrono_literals;
  const support::Gate released;
  const std::uint64_t session = plat::BackgroundWork::beginSession();
  plat::DispatchQueue::serial("t.stuck")->async([released] { released.wait(); });
  std::optional<bool> nested;
  bool waiting = false;
  plat::DispatchQueue::main()->async([&] {
    waiting = plat::BackgroundWork::waiting();
    nested = plat::BackgroundWork::joinSession(session, 10s);
  });
  EXPECT_FALSE(plat::BackgroundWork::joinSession(session, 100ms));
  EXPECT_TRUE(waiting);
  EXPECT_EQ(nested, false);
  EXPECT_FALSE(plat::BackgroundWork::waiting());

  released.open();
  EXPECT_TRUE(plat::BackgroundWork::joinSession(session, 10s));
  plat::BackgroundWork::beginSession();
}

}  // namespace
