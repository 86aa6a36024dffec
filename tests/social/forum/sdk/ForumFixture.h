#pragma once
// The forum client over a loopback service at "<server>/v0.2/" (the production setting), a
// fresh cache database in a temporary sandbox and the manual clock. The service answers "{}"
// to every request unless a test says otherwise; Outcome records what reached the blocks.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "rest/cache/CacheDaoFixture.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

template <class R>
struct Outcome {
  std::vector<R> successes;
  std::vector<plat::Error> failures;

  forum::Success<R> success() {
    return [this](const R& result) { successes.push_back(result); };
  }
  forum::Failure failure() {
    return [this](const plat::Error& error) { failures.push_back(error); };
  }
  std::size_t calls() const { return successes.size() + failures.size(); }
  // Waits (bounded) until `count` blocks have run.
  bool wait(std::size_t count = 1) const {
    return support::runMainUntil([&] { return calls() >= count; });
  }
};

class ForumTest : public CacheDaoTest {
 protected:
  void SetUp() override {
    CacheDaoTest::SetUp();
    ForumEnvironment::setBaseAddressOfEnvironment(ForumEnvironment::kProduction, base(server));
    answerEverything(200, "{}");
  }
  void TearDown() override {
    // The user centre's signed-in user is process state that no reset puts back.
    UCManager::setCurrentUser(nullptr);
    CacheDaoTest::TearDown();
  }

  static std::string base(const LoopbackHttpServer& s) { return s.baseUrl() + "/v0.2/"; }
  void answerEverything(int status, const std::string& body) {
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
      server.respond(method, ".*", status, body);
  }
  // The last request's method, path and query as sent, without the base's "/v0.2/".
  std::string lastLine() const {
    const auto requests = server.requests();
    if (requests.empty()) return "<none>";
    const std::string& target = requests.back().target;
    return requests.back().method + " " + (target.rfind("/v0.2/", 0) == 0 ? target.substr(6) : target);
  }
  plat::Value lastBody() const {
    const auto requests = server.requests();
    return requests.empty() || requests.back().body.empty() ? plat::Value()
                                                            : plat::Value::fromJSON(requests.back().body);
  }
  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  // Runs a synchronous call off the main thread, with a bound.
  template <class F>
  static auto offMain(F call) -> decltype(call()) {
    auto future = std::async(std::launch::async, std::move(call));
    if (!support::runMainUntil(support::Pump::None, [&] {
          return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        })) {
      ADD_FAILURE() << "the synchronous call did not answer";
      std::abort();
    }
    return future.get();
  }

  std::shared_ptr<ForumServiceManager> manager = ForumServiceManager::currentManager();
};
