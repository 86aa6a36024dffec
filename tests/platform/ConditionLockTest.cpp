// The condition lock as a gate between a loader and the readers that wait for it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/dispatch/ConditionLock.h"

namespace {

TEST(ConditionLock, ReadersPassOnlyOnceTheLoaderSetsTheCondition) {
  plat::ConditionLock gate(0);
  std::atomic<int> passed = 0;
  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i)
    readers.emplace_back([&] {
      if (gate.lockWhenCondition(1, std::chrono::seconds(10))) {
        // A plain unlock leaves the condition at 1, so the next reader can pass too.
        gate.unlock();
        ++passed;
      }
    });
  EXPECT_FALSE(gate.lockWhenCondition(1, std::chrono::milliseconds(1)));
  EXPECT_EQ(passed, 0);
  // lock() takes the gate whatever its condition, which lets the loader in while it is still 0.
  gate.lock();
  gate.unlockWithCondition(1);
  for (auto& reader : readers)
    reader.join();
  EXPECT_EQ(passed, 3);
  EXPECT_EQ(gate.condition(), 1);
}

TEST(ConditionLock, AHeldLockKeepsEvenTheRightConditionWaiting) {
  plat::ConditionLock gate(1);
  gate.lock();
  // The condition already matches, so only the held lock can make this wait time out.
  EXPECT_FALSE(gate.lockWhenCondition(1, std::chrono::milliseconds(1)));
  gate.unlock();
  EXPECT_TRUE(gate.lockWhenCondition(1, std::chrono::milliseconds(1)));
  gate.unlock();
}

}  // namespace
