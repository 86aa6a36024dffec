#pragma once
// The development backend in-process on free ports, with the client's user-centre session pointed
// at it through the endpoints it writes, on the manual clock and a fresh sandbox. The backend's
// clock is the real one moved by offsetSeconds.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "datalayer/VXRMemberWrapper.h"
#include "devbackend/DevBackend.h"
#include "devbackend/SignedRequest.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/ManualClockFixture.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCKeyChain.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCTestSupport.h"

class DevBackendTest : public UserCenterTest {
 protected:
  DevBackendTest() : DevBackendTest(*DevSeed::load(DevSeed::defaultPath())) {}
  explicit DevBackendTest(DevSeed seed) : backend{std::move(seed), options(offsetSeconds)} {
    UCManager::resetForTesting();
    plat::NotificationCenter::resetDefaultCenter();
    plat::Reachability::resetShared();
    plat::Reachability::shared()->startMonitoring();
    const auto endpoints = plat::Value::fromJSON(backend.endpoints());
    UCEnvironment::setServiceURLs(endpoints["user_center"]);
    UCManager::start();
  }
  ~DevBackendTest() override {
    time.settle();
    UCManager::resetForTesting();
    VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr);
    plat::Reachability::resetShared();
  }

  // Signs in by password; the error of a refusal.
  std::shared_ptr<UCCurrentUser> signIn(const std::string& name, const std::string& password,
                                        plat::Error* failure = nullptr) {
    std::shared_ptr<UCCurrentUser> user;
    bool done = false;
    plat::Error refusal;
    UCManager::login(
        name, password, [&](const auto& u) { user = u, done = true; },
        [&](const plat::Error& error) {
          refusal = error;
          done = true;
        });
    EXPECT_TRUE(support::runMainUntil([&] { return done; }));
    // The sign-in's own follow-up (the account's details, signed with the new token) ends before
    // the test goes on: a test that then expires, renews or replaces the session does not race it.
    time.settle();
    if (failure) {
      *failure = refusal;
    } else if (!user && done) {
      // A refusal nobody asked for is what a failing test needs to say.
      ADD_FAILURE() << name << " was refused: " << refusal.domain << " " << refusal.code << " "
                    << refusal.localizedDescription();
    }
    return user;
  }

  // A signed request of the current session, off the main thread as synchronous calls must be.
  static bool validate(plat::Error* error = nullptr) {
    bool valid = false;
    const auto token = UCKeyChain::lastLoginMacToken()->accessToken();
    std::thread([&] { valid = UCManager::validateToken(token, error); }).join();
    return valid;
  }

  // `method target` to the service on 127.0.0.1:`port` with a JSON body, as the signed-in session
  // signs it (or as `signing` says).
  httplib::Result signedCall(std::uint16_t port, const std::string& method, const std::string& target,
                             const std::string& body = {}, Signing signing = Signing::Signed) {
    const auto token = *backend.sessions().byAccessToken(UCKeyChain::lastLoginMacToken()->accessToken());
    return signedRequestTo(backend.sessions(), token, port, method, target, body, signing);
  }

  std::atomic<std::int64_t> offsetSeconds{0};
  static DevBackend::Options options(std::atomic<std::int64_t>& offset) {
    DevBackend::Options o;
    o.clock = [&offset] { return std::chrono::system_clock::now() + std::chrono::seconds(offset.load()); };
    return o;
  }
  DevBackend backend;
  ManualClockScope time;
};
