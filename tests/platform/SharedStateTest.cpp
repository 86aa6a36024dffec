// The process-wide reset registry and the tests' bounded wait.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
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

class RunMainUntilTest : public ManualClockTest {};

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

}  // namespace
