#pragma once
// The session against a loopback user-centre server: every address of the environment points at
// it, the manual clock runs time, and the network counts as reachable.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "UCTestSupport.h"
#include "datalayer/VXRMemberWrapper.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCDelegateObject.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"

// A sign-in answer as the server sends it.
inline std::string tokenJSON(std::uint64_t uid, const std::string& access, const std::string& refresh,
                             const std::string& serverTime = "2027-01-15T08:00:00.000+08:00") {
  return R"({"user_id": )" + std::to_string(uid) + R"(, "access_token": ")" + access +
         R"(", "refresh_token": ")" + refresh + R"(", "mac_key": "mackey-)" + access +
         R"(", "mac_algorithm": "hmac-sha-256",
         "expires_at": "2027-02-15T08:00:00.000+08:00", "server_time": ")" +
         serverTime + R"("})";
}

inline std::string errorJSON(const std::string& code) {
  return R"({"code": ")" + code + R"(", "message": "refused"})";
}

class UCManagerTestBase : public UserCenterTest {
 protected:
  UCManagerTestBase() {
    UCManager::resetForTesting();
    plat::NotificationCenter::resetDefaultCenter();
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    pointAt(server.baseUrl() + "/uc");
    UCManager::start();
  }
  ~UCManagerTestBase() override {
    time.settle();
    UCManager::resetForTesting();
    VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr);
    plat::Reachability::resetShared();
  }

  static void pointAt(const std::string& apiServer) {
    UCEnvironment::setServiceURLs(plat::Value::dictionary({
        {UCEnvironment::kCustomUserCenterServerURLKey, apiServer},
        {UCEnvironment::kCustomCSsessionServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarCDNServerURLKey, "http://127.0.0.1:1"},
        {UCEnvironment::kCustomAvatarInstanceKey, "cscommon"},
    }));
  }
  static std::string api() { return *UCEnvironment::currentAPIURL(); }
  // The path of the API address on the server ("/uc/v0.93").
  static std::string apiPath() { return "/uc/" + UCEnvironment::currentAPIVersion(); }

  // The requests of one method and path, in order.
  std::vector<LoopbackHttpRequest> requestsTo(const std::string& method, const std::string& path) const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests())
      if (request.method == method && request.path == path) found.push_back(request);
    return found;
  }

  // Signs in by password as `uid`; the user, or nullptr when the sign-in failed.
  std::shared_ptr<UCCurrentUser> signIn(std::uint64_t uid, const std::string& access = "acc-1",
                                        const std::string& refresh = "ref-1",
                                        const std::string& name = "alice") {
    server.respond("POST", apiPath() + "/tokens", 201, tokenJSON(uid, access, refresh));
    std::shared_ptr<UCCurrentUser> user;
    bool done = false;
    UCManager::login(
        name, std::string("s3cret-pass"), [&](const auto& u) { user = u, done = true; },
        [&](const plat::Error&) { done = true; });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    // The user's details are fetched in the background from the sign-in on: that request is
    // the sign-in's, and it has reached the server before the test goes on.
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, [] { return support::nothingLeftToRun(); }));
    return user;
  }

  LoopbackHttpServer server;
  ManualClockScope time;
};
