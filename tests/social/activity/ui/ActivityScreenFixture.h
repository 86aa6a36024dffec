#pragma once
// The activity screens over a fresh UI on the manual clock, a temporary sandbox with a fresh
// cache database, a reachable network and a loopback activity service (the production
// setting), with user 77 signed in. `text` reads the shipped texts the screens show.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datalayer/db/VXRDbManager.h"
#include "platform/base/Value.h"
#include "platform/notify/Reachability.h"
#include "social/activity/sdk/ActivityEnvironment.h"
#include "social/activity/sdk/ActivityManager.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

class ActivityScreenTest : public ScreenTest {
 protected:
  static constexpr std::uint64_t kUid = 77;

  void SetUp() override {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    plat::Reachability::shared()->startMonitoring();
    setReachable(true);
    ActivityEnvironment::setHostsOfEnvironment(ActivityEnvironment::kProduction,
                                               {server.baseUrl(), server.baseUrl()});
    ActivityManager::start();
    signIn(kUid);
  }
  void TearDown() override { UCManager::setCurrentUser(nullptr); }

  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  static void setReachable(bool reachable) {
    plat::Reachability::shared()->setStatus(reachable ? plat::Reachability::Status::ReachableViaWiFi
                                                      : plat::Reachability::Status::NotReachable);
  }
  static std::string text(const std::string& key) { return ActivityComponentHelper::localizedString(key); }

  // Lets the main queue, the animations and the loopback answers run until `done` (bounded).
  bool until(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::MainQueue, [&] {
      ui.settle();
      ui.runAnimations();
      return done();
    });
  }
  // Activities `first`..`first + count - 1` as a JSON list.
  static std::string activities(int first, int count, const std::string& name = "act") {
    plat::Value items = plat::Value::array();
    for (int id = first; id < first + count; ++id)
      items.push_back(plat::Value::dictionary(
          {{"id", id}, {"activity_id", id}, {"name", name + std::to_string(id)}, {"status", 1}}));
    return items.toJSON();
  }
  std::size_t requestsTo(const std::string& path) const {
    std::size_t count = 0;
    for (const auto& request : server.requests())
      count += request.path == path ? 1 : 0;
    return count;
  }

  TempSandbox sandbox;
  LoopbackHttpServer server;
};
