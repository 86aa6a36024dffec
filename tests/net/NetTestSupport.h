#pragma once
// Shared pieces of the HTTP layer's tests: a model class, a recording pool handler, a gate a
// server handler can be held on, and a clean process state per test.

#include <gtest/gtest.h>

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
#include "support/Gate.h"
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

// Every test starts with no handlers, no URL protocols, the DNS optimiser at rest and no log sink
// (the test main runs every process-wide reset around each test).
class NetTest : public ::testing::Test {
 protected:
  // A handler still held is let go before the server's end joins it.
  ~NetTest() override {
    release.open();
    plat::RunLoop::runUntilIdle();
  }
  // Server handlers may be held on `release` until the test opens it: it outlives the server.
  support::Gate release;
  LoopbackHttpServer server;
};
