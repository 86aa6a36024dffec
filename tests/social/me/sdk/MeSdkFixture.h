#pragma once
// The Me SDK over a loopback my-page service (the production host setting), a fresh cache
// database in a temporary sandbox, the manual clock and a signed-in request signer that signs
// the SDK's hosts. Nobody is signed in to the user centre unless a test says so, so names take
// the visitor road. Outcome records what reached the blocks.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/ZXUSandbox.h"
#include "platform/base/Error.h"
#include "rest/cache/CacheDaoFixture.h"
#include "social/me/sdk/MeMyPageItemsService.h"
#include "social/me/sdk/MeServiceManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/SignedInSigner.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

template <class... R>
struct Outcome {
  std::vector<std::tuple<R...>> successes;
  std::vector<plat::Error> failures;

  std::function<void(const R&...)> success() {
    return [this](const R&... result) { successes.emplace_back(result...); };
  }
  MeFailure failure() {
    return [this](const plat::Error& error) { failures.push_back(error); };
  }
  std::size_t calls() const { return successes.size() + failures.size(); }
  bool wait(std::size_t count = 1) const {
    return support::runMainUntil([&] { return calls() >= count; });
  }
};

class MeSdkTest : public CacheDaoTest {
 protected:
  void SetUp() override {
    CacheDaoTest::SetUp();
    // The sandbox's base folders are kept for the process; this test's sandbox is a new one.
    ZXUSandbox::resetShared();
    uctest::signInTheSigner();
    MeServiceManager::setHostOfEnvironment(MeServiceManager::kProduction, server.baseUrl());
    MeServiceManager::changeEnvironment(8);
  }
  void TearDown() override {
    // The user centre's signed-in user is process state that no reset puts back.
    UCManager::setCurrentUser(nullptr);
    CacheDaoTest::TearDown();
  }

  std::shared_ptr<MeServiceManager> manager = MeServiceManager::currentManager();
  std::shared_ptr<MeMyPageItemsService> pages() {
    return std::dynamic_pointer_cast<MeMyPageItemsService>(manager->myPageItemsService());
  }

  // The user centre's session of `uid`, without a token (a visitor to the SDK).
  static void useFolderOf(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  std::vector<LoopbackHttpRequest> requests() const { return server.requests(); }
  std::string lastTarget() const { return requests().empty() ? "<none>" : requests().back().target; }
};
