#include "platform/ui/LoadAgainWhenBack.h"

#include <gtest/gtest.h>

#include "platform/dispatch/RunLoop.h"
#include "platform/notify/Reachability.h"

namespace {

using Status = plat::Reachability::Status;

// A failure whose answer was still on its way as the network came back waits for no further
// return: it is asked again at once, and only once; a failure of that second ask, online, waits
// for the next return.
TEST(LoadAgainWhenBack, AFailureToldAfterTheNetworkCameBackAsksAgainOnce) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  reachability->setStatus(Status::NotReachable);
  plat::LoadAgainWhenBack again;  // the page asked offline
  plat::RunLoop::runUntilIdle();
  reachability->setStatus(Status::ReachableViaWiFi);
  plat::RunLoop::runUntilIdle();
  int loads = 0;
  again.failed([&] { ++loads; });
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(loads, 1);

  again.failed([&] { ++loads; });
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(loads, 1) << "a failure online waits for the network to come back";
  EXPECT_TRUE(again.waiting());
  reachability->setStatus(Status::NotReachable);
  reachability->setStatus(Status::ReachableViaWiFi);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(loads, 2);
}

// A failure online with no return since the load's page was made waits, as before.
TEST(LoadAgainWhenBack, AFailureOnlineWaitsForTheNextReturn) {
  const auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  reachability->setStatus(Status::ReachableViaWiFi);
  plat::LoadAgainWhenBack again;
  int loads = 0;
  again.failed([&] { ++loads; });
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(loads, 0);
  reachability->setStatus(Status::NotReachable);
  reachability->setStatus(Status::ReachableViaWiFi);
  plat::RunLoop::runUntilIdle();
  EXPECT_EQ(loads, 1);
}

}  // namespace
