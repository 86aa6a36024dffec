#pragma once
// The activity client over a loopback server that serves both services ("<server>/v0.2" for
// activities, "<server>/v0.1" for the personal pages, the production setting), a fresh cache
// database in a temporary sandbox and the manual clock, with user 77 signed in.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "platform/base/Value.h"
#include "rest/cache/CacheDaoFixture.h"
#include "social/activity/sdk/ActivityEnvironment.h"
#include "social/activity/sdk/ActivityManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

class ActivityTest : public CacheDaoTest {
 protected:
  static constexpr std::uint64_t kUid = 77;

  void SetUp() override {
    CacheDaoTest::SetUp();
    ActivityEnvironment::setHostsOfEnvironment(ActivityEnvironment::kProduction,
                                               {server.baseUrl(), server.baseUrl()});
    ActivityManager::start();
    auto user = std::make_shared<UCUser>();
    user->setUid(kUid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  void TearDown() override {
    UCManager::setCurrentUser(nullptr);
    CacheDaoTest::TearDown();
  }

  // Waits (bounded) for `flag`, letting the main queue run.
  static bool until(const std::atomic<bool>& flag) {
    return support::runMainUntil([&] { return flag.load(); });
  }
  static bool until(const std::atomic<int>& count, int atLeast) {
    return support::runMainUntil([&] { return count.load() >= atLeast; });
  }

  // The last request's path and query as sent.
  LoopbackHttpRequest last() const {
    const auto all = server.requests();
    return all.empty() ? LoopbackHttpRequest{} : all.back();
  }
  plat::Value lastBody() const { return plat::Value::fromJSON(last().body); }
};
