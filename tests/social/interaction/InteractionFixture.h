#pragma once
// The interaction client over a loopback service at "<server>/v0.1/" (the production setting),
// a fresh cache database in a temporary sandbox and the manual clock. The service answers "{}"
// to every request unless a test says otherwise; Outcome records what reached the blocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "rest/cache/CacheDaoFixture.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCManager.h"

template <class M>
struct Outcome {
  std::vector<M> successes;
  std::vector<plat::Error> failures;

  cmtirt::Success<M> success() {
    return [this](const M& model) { successes.push_back(model); };
  }
  cmtirt::Failure failure() {
    return [this](const plat::Error& error) { failures.push_back(error); };
  }
  std::size_t calls() const { return successes.size() + failures.size(); }
  // Waits (bounded) until `count` blocks have run.
  bool wait(std::size_t count = 1) const {
    return support::runMainUntil([&] { return calls() >= count; });
  }
};

class InteractionTest : public CacheDaoTest {
 protected:
  void SetUp() override {
    CacheDaoTest::SetUp();
    CmtIrtEnvironment::setBaseAddressOfEnvironment(CmtIrtEnvironment::kProduction, base(server));
    answerEverything(200, "{}");
  }
  void TearDown() override {
    // The user centre's signed-in user is process state that no reset puts back.
    UCManager::setCurrentUser(nullptr);
    CacheDaoTest::TearDown();
  }

  static std::string base(const LoopbackHttpServer& s) { return s.baseUrl() + "/v0.1/"; }
  // Every method on every path answers this.
  void answerEverything(int status, const std::string& body) {
    for (const char* method : {"GET", "POST", "DELETE"})
      server.respond(method, ".*", status, body);
  }
  // The last request's path and query as sent, without the base address's "/v0.1/".
  std::string lastTarget() const {
    const auto requests = server.requests();
    if (requests.empty()) return "<none>";
    const std::string& target = requests.back().target;
    return target.rfind("/v0.1/", 0) == 0 ? target.substr(6) : target;
  }
  plat::Value lastBody() const {
    const auto requests = server.requests();
    return requests.empty() ? plat::Value() : plat::Value::fromJSON(requests.back().body);
  }

  std::shared_ptr<CmtIrtServiceManager> manager = CmtIrtServiceManager::currentManager();
};
