#pragma once
// Screen tests against a loopback account service: a fresh UI on the manual clock with a key
// window, a fresh sandbox, the network reachable and the account client registered with its
// settings pointing at the server (an RSA key of the test's own).

#include <gtest/gtest.h>

#include <string>

#include "elearning/account/sdk/OZBSDK.h"
#include "elearning/account/sdk/OZBSDKSettings.h"
#include "elearning/account/sdk/OZBTestSupport.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/Reachability.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "support/TempSandbox.h"
#include "support/ui/UIDriver.h"

class AccountScreenTest : public ScreenTest {
 protected:
  static constexpr const char* kAppID = "app-17";
  static constexpr const char* kAppSecret = "app-secret-17";

  AccountScreenTest() {
    plat::Reachability::shared()->startMonitoring();
    OZBSDKSettings settings;
    settings.testBaseUrl = server.baseUrl() + "/test";
    settings.productionBaseUrl = server.baseUrl() + "/api";
    settings.publicKey = TestRSAKey::ofBits(512).publicKeyBase64();
    OZBSDKSettings::set(settings);
    OZBSDK::registerAppID(kAppID, kAppSecret, false);
  }
  ~AccountScreenTest() override { time.settle(); }

  void answer(const std::string& method, const std::string& path, const std::string& body) {
    server.respond(method, path, 200, body, "application/json");
  }
  // The service signs in (by password or outside token) and knows the user.
  void serveSignIn() {
    answer("GET", "/v1/oauth/servertime", okAnswer(R"({"Now": "/Date(1420070400123+0800)/"})"));
    answer("POST", "/v1/oauth/token", okAnswer(tokenData("acc-1", "ref-1", nowSeconds())));
    answer("GET", "/v1/user/me", okAnswer(userData(42, "alice")));
  }
  std::vector<LoopbackHttpRequest> requestsTo(const std::string& path) const {
    std::vector<LoopbackHttpRequest> found;
    for (const auto& request : server.requests())
      if (request.path == path) found.push_back(request);
    return found;
  }
  static std::shared_ptr<plat::UserDefaults> defaults() { return plat::UserDefaults::standard(); }
  // Runs the main queue (bounded) until the condition holds.
  template <class Condition>
  bool waitFor(Condition condition) {
    return support::runMainUntil(support::Pump::Settle, [&] {
      ui.settle();
      return condition();
    });
  }

  TempSandbox sandbox;
  LoopbackHttpServer server;
};
