/*
 * Checks how the shared reachability object reports a network status set by hand: it reads as not
 * reachable until monitoring starts, and changes then go to change blocks and to two
 * notifications. The fixture writes both notifications into one list as name=status, so a test can
 * compare their order and values together.
 */
#include "platform/notify/Reachability.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "support/TempSandbox.h"

using Status = plat::Reachability::Status;

class ReachabilityTest : public TempSandboxTest {
 protected:
  // Both names feed one list, so a single change adds two entries. The status travels in userInfo
  // as a number: WiFi gives NetworkReachabilityDidChange=2.
  void SetUp() override {
    for (const char* name : {"kNetworkReachabilityChangedNotification", "NetworkReachabilityDidChange"}) {
      plat::NotificationCenter::defaultCenter()->addObserver(name, [this](const plat::Notification& n) {
        notices.push_back(n.name + "=" + n.userInfo["status"].stringValue());
      });
    }
  }
  std::vector<std::string> notices;
};

TEST_F(ReachabilityTest, ReadsNotReachableUntilStartedThenTheCurrentNetwork) {
  auto reachability = plat::Reachability::shared();
  std::vector<Status> changes;
  reachability->addChangeBlock([&](Status s) { changes.push_back(s); });

  EXPECT_EQ(reachability->status(), Status::NotReachable);
  reachability->setStatus(Status::ReachableViaWWAN);  // remembered, not yet seen
  EXPECT_EQ(reachability->status(), Status::NotReachable);
  EXPECT_TRUE(notices.empty());

  // Starting counts as a change, from NotReachable to the remembered WWAN, so the lists compared
  // below begin with it.
  reachability->startMonitoring();
  EXPECT_EQ(reachability->status(), Status::ReachableViaWWAN);
  EXPECT_TRUE(reachability->isReachableViaWWAN());
  reachability->setStatus(Status::ReachableViaWWAN);  // no change, no notice
  reachability->setStatus(Status::ReachableViaWiFi);
  reachability->setStatus(Status::NotReachable);
  EXPECT_FALSE(reachability->isReachable());

  // Three entries: the start gives WWAN, the repeated WWAN adds nothing, then WiFi and
  // NotReachable follow.
  EXPECT_EQ(changes,
            (std::vector<Status>{Status::ReachableViaWWAN, Status::ReachableViaWiFi, Status::NotReachable}));
  // Each change posts both names before the next change is told, so the entries come in pairs: 1,
  // 1, 2, 2, 0, 0.
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "kNetworkReachabilityChangedNotification=1", "NetworkReachabilityDidChange=1",
                         "kNetworkReachabilityChangedNotification=2", "NetworkReachabilityDidChange=2",
                         "kNetworkReachabilityChangedNotification=0", "NetworkReachabilityDidChange=0"}));
}

TEST_F(ReachabilityTest, StartsOnWiFiByDefaultAndStopsSeeingTheNetwork) {
  auto reachability = plat::Reachability::shared();
  reachability->startMonitoring();
  EXPECT_EQ(reachability->status(), Status::ReachableViaWiFi);
  EXPECT_EQ(reachability->statusString(), "Reachable via WiFi");
  // Stopping while on WiFi is itself a change to NotReachable, so it posts a last pair of notices
  // with status 0.
  reachability->stopMonitoring();
  EXPECT_EQ(reachability->status(), Status::NotReachable);
  EXPECT_EQ(notices.back(), "NetworkReachabilityDidChange=0");
}

TEST_F(ReachabilityTest, RemovedChangeBlocksAreNotCalledAndResetStartsFresh) {
  auto reachability = plat::Reachability::shared();
  int calls = 0;
  const auto id = reachability->addChangeBlock([&](Status) { ++calls; });
  reachability->startMonitoring();
  reachability->removeChangeBlock(id);
  reachability->setStatus(Status::ReachableViaWWAN);
  // The one call comes from the start, which moved the status to WiFi; the WWAN change came after
  // the removal.
  EXPECT_EQ(calls, 1);

  // The checks ask shared() again instead of using the local pointer, which was taken before the
  // reset.
  plat::Reachability::resetShared();
  EXPECT_FALSE(plat::Reachability::shared()->isMonitoring());
  EXPECT_EQ(plat::Reachability::shared()->status(), Status::NotReachable);
}

TEST(ReachabilityStatus, TextsForEveryStatus) {
  const std::pair<Status, const char*> cases[] = {{Status::Unknown, "Unknown"},
                                                  {Status::NotReachable, "Not Reachable"},
                                                  {Status::ReachableViaWWAN, "Reachable via WWAN"},
                                                  {Status::ReachableViaWiFi, "Reachable via WiFi"}};
  for (const auto& [status, text] : cases)
    EXPECT_EQ(plat::Reachability::toString(status), text);
}
