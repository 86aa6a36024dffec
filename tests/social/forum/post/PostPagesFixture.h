#pragma once
// The post list pages over one loopback server that answers both the interaction base
// ("/v0.1/") and the forum base ("/v0.2/"), with a fresh cache database, a reachable network, a
// signed-in reader and page doubles for everything a row opens. Answers are set per request
// line ("GET filters/FORUM/OBJECT"); an answer may wait at a gate until the test opens it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "datalayer/db/VXRDbManager.h"
#include "foundation/categories/ZXUDateCreated.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/postlist/PostListFixture.h"
#include "social/forum/sdk/ForumEnvironment.h"
#include "social/interaction/CmtIrtEnvironment.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"

// A page a row or a list opened, with what it was made with and the opener's flag then.
class OpenedPage : public plat::ViewController {
 public:
  OpenedPage(std::string name, plat::Value with) : name_(std::move(name)), arguments(std::move(with)) {}
  std::string className() const override { return name_; }
  std::string name_;
  plat::Value arguments;
};

class PostPagesTest : public PostListTest {
 protected:
  static constexpr std::uint64_t kReader = 1001;

  struct Answer {
    int status = 200;
    std::string body = "{}";
    bool gated = false;
  };

  void SetUp() override {
    VXRDbManager::sharedInstance()->updateBuiltInSchema();
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    CmtIrtEnvironment::setBaseAddressOfEnvironment(CmtIrtEnvironment::kProduction,
                                                   server.baseUrl() + "/v0.1/");
    CmtIrtEnvironment::selectEnvironment(CmtIrtEnvironment::kProduction);
    ForumEnvironment::setBaseAddressOfEnvironment(ForumEnvironment::kProduction, server.baseUrl() + "/v0.2/");
    ForumEnvironment::selectEnvironment(ForumEnvironment::kProduction);
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
      server.route(method, ".*", [this](const LoopbackHttpRequest& request, LoopbackHttpResponse& response) {
        Answer answer;
        {
          std::lock_guard lock(mutex_);
          const auto found = answers_.find(lineOf(request));
          if (found != answers_.end()) {
            answer = found->second.size() > 1 ? found->second.front() : found->second.back();
            if (found->second.size() > 1) found->second.erase(found->second.begin());
          }
        }
        if (answer.gated) gate_.wait();
        response.status = answer.status;
        response.body = answer.body;
        response.contentType = "application/json";
      });
    signIn(kReader);
    for (const char* name :
         {"PostDetailViewController", "SectionHomePageViewController", "QYVWebViewController"})
      ForumScreenFactory::registerScreen(name, [this, name](const plat::Value& arguments) {
        auto page = std::make_shared<OpenedPage>(name, arguments);
        opened.push_back(page);
        return page;
      });
  }
  void TearDown() override {
    openGate();
    // The pages leave the window while the test's people still answer the rows' look-ups.
    ui.runAnimations();
    window->setRootViewController(nullptr);
    ui.settle();
    // Rows look their authors up on the cache's serial queue; one asked last and answered means
    // every earlier one has run while the test's people still answer.
    until([] {
      return UCEUserInfoCache::sharedUserInfoCache()->userInfoFromMemoryWithUid(kAuthor, true) != nullptr;
    });
    ForumScreenFactory::reset();
    CmtIrtEnvironment::reset();
    ForumEnvironment::reset();
  }

  // "METHOD path" without the base's version folder.
  static std::string lineOf(const LoopbackHttpRequest& request) {
    const auto slash = request.path.find('/', 1);
    return request.method + " " +
           (slash == std::string::npos ? request.path : request.path.substr(slash + 1));
  }
  // The answers of that line, in turn (the last one stays).
  void answer(const std::string& line, std::vector<Answer> answers) {
    std::lock_guard lock(mutex_);
    answers_[line] = std::move(answers);
  }
  void answer(const std::string& line, std::string body, int status = 200) {
    answer(line, std::vector<Answer>{{status, std::move(body), false}});
  }
  void closeGate() { gate_.close(); }
  void openGate() { gate_.open(); }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& request : server.requests())
      out.push_back(lineOf(request));
    return out;
  }
  // A server post as JSON: its id, pid, the known author, a section and an activity time.
  static std::string postJSON(const std::string& id, std::uint64_t pid = 1, std::uint32_t flag = 0,
                              const std::string& activeAt = "2026-12-27T10:00:00.000+0800") {
    return R"({"id": ")" + id + R"(", "pid": )" + std::to_string(pid) +
           R"(, "uid": 1002, "summary": "post )" + id + R"(", "flag": )" + std::to_string(flag) +
           R"(, "forum_summary": {"id": "s1", "name": "Section one"},)" + R"( "active_at": ")" + activeAt +
           R"("})";
  }
  // The platform clock's present as the services write a time.
  static std::string isoNow() { return zxu_ISO8601DateFormatter().stringFromDate(plat::Date::now()); }
  // What a comment row reads: its document's runs, without the joiners that keep a time whole.
  static std::string shownText(const std::shared_ptr<QYVDocument>& document) {
    std::string out;
    if (document && document->childElements)
      for (const auto& element : *document->childElements)
        out += element->text();
    for (std::size_t at; (at = out.find("\u2060")) != std::string::npos;)
      out.erase(at, std::string("\u2060").size());
    return out;
  }
  static std::string itemsJSON(const std::vector<std::string>& items) {
    std::string out = R"({"items": [)";
    for (std::size_t i = 0; i < items.size(); ++i)
      out += (i ? ", " : "") + items[i];
    return out + "]}";
  }
  static std::string postsJSON(const std::vector<std::string>& ids) {
    std::vector<std::string> items;
    for (const auto& id : ids)
      items.push_back(postJSON(id));
    return itemsJSON(items);
  }
  // Posts "<prefix>0" … "<prefix>(n-1)".
  static std::vector<std::string> ids(const std::string& prefix, std::size_t n, std::size_t from = 0) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < from + n; ++i)
      out.push_back(prefix + std::to_string(i));
    return out;
  }
  static std::vector<std::string> idsOf(const std::vector<std::shared_ptr<UIForumPostInfo>>& posts) {
    std::vector<std::string> out;
    for (const auto& p : posts)
      out.push_back(p->postInfo.uuid.value_or(""));
    return out;
  }
  // Waits (bounded) with the refresh animations run, whose ends start the loads.
  bool animateUntil(const std::function<bool()>& done) {
    return until([&] {
      ui.runAnimations();
      return done();
    });
  }

 private:
  // Before the server: its threads may still answer while it stops.
  std::mutex mutex_;
  const support::Gate gate_{true};
  std::map<std::string, std::vector<Answer>> answers_;

 protected:
  LoopbackHttpServer server;
  std::vector<std::shared_ptr<OpenedPage>> opened;
};
