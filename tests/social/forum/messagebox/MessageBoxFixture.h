#pragma once
// The message box over one loopback server that plays both services: the interaction service at
// "<server>/v0.1/" and the forum service at "<server>/v0.2/", with a fresh cache database in a
// temporary sandbox and the manual clock. Every request gets "{}" unless a test says otherwise.
// The user 5 is signed in with a MAC token; `pairs` counts the notification pairs posted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "rest/cache/CacheDaoFixture.h"
#include "social/forum/messagebox/MyMessageBoxService.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/forum/sdk/ForumTimeCostRecord.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "social/interaction/CmtIrtTimeCostRecord.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCUser.h"

// What reached a list's blocks.
template <class Record>
struct ListOutcome {
  struct Page {
    bool hasMore = false;
    std::vector<std::shared_ptr<Record>> records;
  };
  std::vector<Page> pages;
  std::vector<std::string> failures;

  MyMessageBoxService::ListSuccess<Record> success() {
    return [this](bool hasMore, std::vector<std::shared_ptr<Record>> records) {
      pages.push_back({hasMore, std::move(records)});
    };
  }
  MyMessageBoxService::ListFailure failure() {
    return [this](const std::string& message) { failures.push_back(message); };
  }
  std::size_t calls() const { return pages.size() + failures.size(); }
  bool wait(std::size_t count = 1) const {
    return support::runMainUntil(support::Pump::Settle, [&] { return calls() >= count; });
  }
  const Page& page() const { return pages.at(0); }
};

// Comment models look their authors up: here nobody is found, and no lookup leaves the machine.
class NobodyLookup : public UCManagerProtocol {
 public:
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod; }
  std::shared_ptr<UCUser> getUserById(std::uint64_t, const std::string&, plat::Error* error) override {
    plat::setError(error, plat::Error("UCErrorDomain", 404));
    return nullptr;
  }
};

class MessageBoxTest : public CacheDaoTest {
 protected:
  static constexpr std::uint64_t kUid = 5;

  void SetUp() override {
    CacheDaoTest::SetUp();
    CmtIrtEnvironment::setBaseAddressOfEnvironment(CmtIrtEnvironment::kProduction,
                                                   server.baseUrl() + "/v0.1/");
    ForumEnvironment::setBaseAddressOfEnvironment(ForumEnvironment::kProduction, server.baseUrl() + "/v0.2/");
    for (const char* method : {"GET", "POST"})
      server.respond(method, ".*", 200, "{}");
    signIn();
    UCEUserInfoCache::resetSharedForTesting();
    UCManager::injectManager(std::make_shared<NobodyLookup>());
    const auto center = plat::NotificationCenter::defaultCenter();
    center->addObserver(MyMessageBoxService::kAllUnreadMessageBoxNumUpdated,
                        [this](const plat::Notification& n) { notified.push_back(n.name); });
    center->addObserver(MyMessageBoxService::kMessageBoxUnreadMessageNumUpdated,
                        [this](const plat::Notification& n) { notified.push_back(n.name); });
  }
  void TearDown() override {
    MyMessageBoxService::resetShared();
    UCManager::injectManager(nullptr);
    UCEUserInfoCache::resetSharedForTesting();
    UCManager::setCurrentUser(nullptr);
    CacheDaoTest::TearDown();
  }

  static void signIn() {
    auto user = std::make_shared<UCUser>();
    user->setUid(kUid);
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access");
    token->setMacKey("key");
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    current->setMacToken(token);
    UCManager::setCurrentUser(current);
  }

  // Whole pairs posted so far, in the order the service posts them; a broken pair fails the test.
  std::size_t pairs() const {
    EXPECT_EQ(notified.size() % 2, 0u);
    for (std::size_t i = 0; i + 1 < notified.size(); i += 2) {
      EXPECT_EQ(notified[i], MyMessageBoxService::kAllUnreadMessageBoxNumUpdated);
      EXPECT_EQ(notified[i + 1], MyMessageBoxService::kMessageBoxUnreadMessageNumUpdated);
    }
    return notified.size() / 2;
  }

  // The requests that reached one service ("/v0.1/" or "/v0.2/"), as "METHOD path?query".
  std::vector<std::string> lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& request : server.requests())
      if (request.target.rfind(prefix, 0) == 0)
        out.push_back(request.method + " " + request.target.substr(prefix.size()));
    return out;
  }
  std::vector<LoopbackHttpRequest> requestsTo(const std::string& path) const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : server.requests())
      if (request.path == path) out.push_back(request);
    return out;
  }
  // Waits until `count` requests have arrived and every answer has been handled: both clients
  // end their timing label in the same main-queue task that hands the answer on.
  bool answered(std::size_t count) {
    return support::runMainUntil(support::Pump::Settle, [&] {
      return server.requestCount() >= count && ForumTimeCostRecord::shareInstance()->runningKeys() == 0 &&
             CmtIrtTimeCostRecord::shareInstance()->runningKeys() == 0;
    });
  }
  // Lets every answer in flight arrive.
  bool settled(std::size_t requests) {
    return support::runMainUntil(support::Pump::Settle, [&] { return server.requestCount() >= requests; });
  }

  std::shared_ptr<MyMessageBoxService> box = MyMessageBoxService::instance();
  std::vector<std::string> notified;
};

// JSON builders of the server's records.
namespace mbjson {

inline std::string interaction(std::uint64_t id, const std::string& type, const std::string& objectId,
                               const std::string& comment = "") {
  return R"({"irt_id": )" + std::to_string(id) + R"(, "object_type": ")" + type + R"(", "object_id": ")" +
         objectId + "\"" + (comment.empty() ? "" : R"(, "comment": )" + comment) + "}";
}
inline std::string page(const std::vector<std::string>& items) {
  std::string out = R"({"count": )" + std::to_string(items.size()) + R"(, "items": [)";
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i ? "," : "") + items[i];
  return out + "]}";
}
inline std::string array(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i ? "," : "") + items[i];
  return out + "]";
}
inline std::string post(const std::string& id) {
  return R"({"id": ")" + id + R"(", "summary": "text of )" + id + "\"}";
}
inline std::string thread(const std::string& id, std::uint64_t threadId, const std::string& postId) {
  return R"({"id": ")" + id + R"(", "thread_id": )" + std::to_string(threadId) + R"(, "post_id": ")" +
         postId + "\"}";
}
inline std::string comment(const std::string& id, std::uint64_t commentId, const std::string& objectId) {
  return R"({"id": ")" + id + R"(", "cmt_id": )" + std::to_string(commentId) + R"(, "object_id": ")" +
         objectId + R"(", "content": "c"})";
}

}  // namespace mbjson
