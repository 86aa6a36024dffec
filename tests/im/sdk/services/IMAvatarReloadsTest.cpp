// Avatar redraws coalesced per person: a burst of notices costs one redraw on the main queue.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "im/sdk/services/IMAvatarReloads.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/RunLoop.h"

namespace {

TEST(IMAvatarReloadsTest, ABurstForOnePersonRedrawsOnceOnTheMainQueue) {
  std::vector<std::uint64_t> redrawn;
  bool onMain = true;
  const auto reloads = IMAvatarReloads::create([&](std::uint64_t uid) {
    onMain = onMain && plat::isMainThread();
    redrawn.push_back(uid);
  });
  // The notices come on the IM thread.
  std::thread im([&] {
    for (int i = 0; i < 500; ++i)
      reloads->changed(7);
    reloads->changed(8);
    reloads->changed(0);
  });
  im.join();
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(redrawn, (std::vector<std::uint64_t>{7, 8}));
  EXPECT_TRUE(onMain);

  // A change told after the redraw ran gets its own.
  reloads->changed(7);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(redrawn, (std::vector<std::uint64_t>{7, 8, 7}));
}

}  // namespace
