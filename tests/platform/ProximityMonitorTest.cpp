/*
 * Checks that proximity changes are posted to the default notification center only while
 * monitoring is on. One test takes the static monitor through off, on and off again, counting
 * posts with an observer.
 */
#include "platform/app/ProximityMonitor.h"

#include <gtest/gtest.h>

#include "platform/notify/NotificationCenter.h"

using plat::ProximityMonitor;

namespace {

TEST(ProximityMonitorTest, ChangesArePostedOnlyWhileMonitoring) {
  ProximityMonitor::reset();
  int posts = 0;
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto token = center->addObserver(ProximityMonitor::kStateDidChangeNotification,
                                         [&](const plat::Notification&) { ++posts; });

  ProximityMonitor::setProximityState(true);
  EXPECT_EQ(posts, 0);
  EXPECT_FALSE(ProximityMonitor::proximityState());

  // The true set while monitoring was off is remembered: enabling makes it readable but posts
  // nothing.
  ProximityMonitor::setMonitoringEnabled(true);
  EXPECT_TRUE(ProximityMonitor::proximityState());
  ProximityMonitor::setProximityState(true);  // no change
  EXPECT_EQ(posts, 0);
  ProximityMonitor::setProximityState(false);
  ProximityMonitor::setProximityState(true);
  EXPECT_EQ(posts, 2);
  EXPECT_TRUE(ProximityMonitor::proximityState());

  ProximityMonitor::setMonitoringEnabled(false);
  EXPECT_FALSE(ProximityMonitor::proximityState());
  ProximityMonitor::setProximityState(false);
  EXPECT_EQ(posts, 2);

  // The observer writes to a local by reference, so it must go before the test returns.
  center->removeObserver(token);
  ProximityMonitor::reset();
}

}  // namespace
