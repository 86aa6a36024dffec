#pragma once
// Shared pieces of the HTTP layer's tests: a model class, a recording pool handler, a latch a
// server handler can wait on, and a clean process state per test.

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/ModelJSONAdapter.h"
#include "net/NetSupport.h"
#include "net/ZXUHTTPRequestHandlePool.h"
#include "net/dns/ZXUDNSOptimizer.h"
#include "platform/base/Object.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/net/URLProtocol.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

// A model with a required integer "id" and text "name".
struct TestUser : plat::Object {
  long long id = 0;
  std::string name;
  std::string className() const override { return "TestUser"; }

  static std::shared_ptr<TestUser> fromJSONDictionary(const plat::Value& json, plat::Error* error) {
    if (!json["id"].isInteger() || !json["name"].isString()) {
      plat::setError(error, plat::Error::withDescription("TestUserErrorDomain", 1, "bad user"));
      return nullptr;
    }
    auto user = std::make_shared<TestUser>();
    user->id = json["id"].integerValue();
    user->name = *json["name"].asString();
    return user;
  }
};

// Another model of the same answers: only the name.
struct TestName : plat::Object {
  std::string name;
  std::string className() const override { return "TestName"; }
  static std::shared_ptr<TestName> fromJSONDictionary(const plat::Value& json, plat::Error*) {
    auto model = std::make_shared<TestName>();
    model->name = json["name"].stringValue();
    return model;
  }
};

inline AnswerDeclaration userClass() {
  static const auto c = ModelClass::of<TestUser>("TestUser");
  return c;
}
inline AnswerDeclaration nameClass() {
  static const auto c = ModelClass::of<TestName>("TestName");
  return c;
}

// Opens once released; waits are bounded.
class Latch {
 public:
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    cv_.notify_all();
  }
  bool wait(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [&] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

// Every test starts with no handlers, no URL protocols, the DNS optimiser at rest and no log sink
// (the test main runs every process-wide reset around each test).
class NetTest : public ::testing::Test {
 protected:
  ~NetTest() override { plat::RunLoop::runUntilIdle(); }
  // Server handlers may wait on `release`: it outlives the server, whose end joins them.
  Latch release;
  LoopbackHttpServer server;
};
