#pragma once
// The microblog fixture with what the post models and uploads talk to: a user-name cache that
// answers the names the test sets (and notes whether it was asked on the main thread), a
// microblog user service that hands out the upload sessions the test queues, and the
// content-service client pointed at a fake content service on 127.0.0.1.

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <map>
#include <mutex>

#include "contentservice/CSTestSupport.h"
#include "platform/dispatch/DispatchQueue.h"
#include "social/me/sdk/MeServiceManager.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/service/MicroblogServiceManager.h"
#include "social/microblog/service/MicroblogUserProtocol.h"
#include "support/RunMainUntil.h"
#include "uikit/richtext/QYVDocument.h"

class FakeUserNames : public MeUserProtocol {
 public:
  MeUserNameItem getUserNameCache(std::uint64_t uid, plat::Error* = nullptr) override {
    std::lock_guard lock(mutex);
    ++asked;
    askedOnMain = askedOnMain || plat::isMainThread();
    MeUserNameItem item;
    item.uid = uid;
    const auto known = names.find(uid);
    item.name = known == names.end() ? std::to_string(uid) : known->second;
    return item;
  }
  std::optional<MeUserNameItem> getVisitorNameCache(std::uint64_t, bool, plat::Error* = nullptr) override {
    return std::nullopt;
  }
  std::optional<MeUserNameItem> getVisitorNameNet(std::uint64_t, plat::Error* = nullptr) override {
    return std::nullopt;
  }
  std::optional<std::vector<MeUserNameItem>> getVisitorNameArrayNet(
      const std::optional<std::vector<std::uint64_t>>&, plat::Error* = nullptr) override {
    return std::nullopt;
  }

  std::mutex mutex;
  std::map<std::uint64_t, std::string> names;
  int asked = 0;
  bool askedOnMain = false;
};

// Answers each session request with the next queued answer (an error when none is left).
class FakeSessionService : public MicroblogUserProtocol {
 public:
  struct Answer {
    std::optional<MicroblogImageSession> session;
    plat::Error error;
  };
  void getUserPageInfo(std::uint64_t, std::uint64_t, std::uint64_t,
                       MicroblogSuccess<MicroblogUserCounterInfo>, MicroblogFailure) override {}
  void getImageSessionWithOrgId(std::uint64_t, std::uint64_t, MicroblogSuccess<MicroblogImageSession>,
                                MicroblogFailure) override {}
  std::optional<MicroblogImageSession> getImageSessionSyncWithOrgId(std::uint64_t orgId, std::uint64_t vOrgId,
                                                                    plat::Error* error) override {
    std::lock_guard lock(mutex);
    scopes.emplace_back(orgId, vOrgId);
    if (answers.empty()) {
      plat::setError(error, plat::Error("test.session", 1));
      return std::nullopt;
    }
    Answer answer = answers.front();
    answers.pop_front();
    if (!answer.session) plat::setError(error, answer.error);
    return answer.session;
  }
  void getUserCircleListWithHostNew(const std::string&, bool, std::int64_t, std::int64_t,
                                    const std::optional<std::string>&,
                                    MicroblogSuccess<MicroblogServiceInfoList>, MicroblogFailure) override {}
  std::optional<MicroblogServiceInfoList> getUserCircleListWithHostSync(const std::string&, bool,
                                                                        std::int64_t, std::int64_t,
                                                                        const std::optional<std::string>&,
                                                                        plat::Error*) override {
    return std::nullopt;
  }

  void queue(std::uint64_t uid, const std::string& session, const std::string& path) {
    MicroblogImageSession s;
    s.uid = uid;
    s.session = session;
    s.path = path;
    std::lock_guard lock(mutex);
    answers.push_back({s, {}});
  }
  void queueFailure(plat::Error error) {
    std::lock_guard lock(mutex);
    answers.push_back({std::nullopt, std::move(error)});
  }
  std::size_t requests() {
    std::lock_guard lock(mutex);
    return scopes.size();
  }

  std::mutex mutex;
  std::deque<Answer> answers;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> scopes;
};

class MicroblogModelTest : public MicroblogCommonTest {
 protected:
  MicroblogModelTest() {
    MeServiceManager::currentManager()->setUserService(names);
    MicroblogServiceManager::currentManager()->setUserService(sessions);
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
  }
  ~MicroblogModelTest() override {
    MeServiceManager::resetShared();
    MicroblogServiceManager::resetShared();
  }

  // Runs a blocking call on another thread, as the lists and the send queue do, within a bound.
  template <class F>
  static auto offMain(F call) -> decltype(call()) {
    auto future = std::async(std::launch::async, std::move(call));
    if (!support::runMainUntil(
            support::Pump::None,
            [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            std::chrono::seconds(20))) {
      ADD_FAILURE() << "the call off the main thread did not answer";
      std::abort();
    }
    return future.get();
  }

  // The document's elements in order: plain text as it stands, "[@id name]" for a mention,
  // "[#topic#]" for a topic, "[link address]" for a link; joined by "|"; "<none>" for no elements.
  static std::string describe(const std::shared_ptr<QYVDocument>& document) {
    if (!document || !document->childElements) return "<none>";
    std::string out;
    for (const auto& element : *document->childElements) {
      if (!out.empty()) out += "|";
      if (const auto at = std::dynamic_pointer_cast<QYVAtFriendElement>(element))
        out += "[@" + at->friendId + " " + at->friendName + "]";
      else if (const auto topic = std::dynamic_pointer_cast<QYVTopicElement>(element))
        out += "[" + topic->topic + "]";
      else if (const auto link = std::dynamic_pointer_cast<QYVLinkElement>(element))
        out += "[link " + link->linkText + "]";
      else
        out += element->text();
    }
    return out;
  }

  std::shared_ptr<FakeUserNames> names = std::make_shared<FakeUserNames>();
  std::shared_ptr<FakeSessionService> sessions = std::make_shared<FakeSessionService>();
  FakeContentService cs;
};
