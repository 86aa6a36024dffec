#pragma once
// The flower client over a loopback service at "<server>/v0.3" (the production setting), a fresh
// cache database in a temporary sandbox and the manual clock. Requests are synchronous, so tests
// make them off the main thread (offMain), as the screens do.

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "platform/base/Value.h"
#include "rest/cache/CacheDaoFixture.h"
#include "social/flower/sdk/SendFlowerEnvironment.h"
#include "social/flower/sdk/SendFlowerManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

class FlowerTest : public CacheDaoTest {
 protected:
  void SetUp() override {
    CacheDaoTest::SetUp();
    SendFlowerEnvironment::setHostOfEnvironment(SendFlowerEnvironment::kProduction, server.baseUrl());
  }

  template <class Fn>
  auto offMain(Fn call) {
    using R = decltype(call());
    std::optional<R> result;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
      result.emplace(call());
      finished = true;
    });
    const bool inTime = support::runMainUntil(support::Pump::MainQueue, [&] { return finished.load(); });
    worker.join();
    EXPECT_TRUE(inTime);
    return std::move(*result);
  }

  // The last request's path and query as sent, without "/v0.3".
  std::string lastTarget() const {
    const auto requests = server.requests();
    if (requests.empty()) return "<none>";
    const std::string& target = requests.back().target;
    return target.rfind("/v0.3", 0) == 0 ? target.substr(5) : target;
  }
  plat::Value lastBody() const {
    const auto requests = server.requests();
    return requests.empty() ? plat::Value() : plat::Value::fromJSON(requests.back().body);
  }

  std::shared_ptr<SendFlowerManager> manager = SendFlowerManager::currentManager();
};
