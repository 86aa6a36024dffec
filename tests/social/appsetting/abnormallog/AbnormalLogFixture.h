#pragma once
// The log upload over loopback servers: a log-collection service ("cssession", "feedback") whose
// answers a test scripts and can hold, a content service that keeps what is uploaded, the
// manager pointed at both with a data folder in a temporary sandbox, and the console lines the
// upload writes.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "container/KQPComponentBase.h"
#include "container/KQPLog.h"
#include "contentservice/CSTestSupport.h"
#include "foundation/ZXULog.h"
#include "platform/base/Value.h"
#include "social/appsetting/abnormallog/AppAbnormalLogContextMgr.h"
#include "social/appsetting/abnormallog/AppAbnormalLogEnvironment.h"
#include "social/appsetting/abnormallog/AppAbnormalLogMgr.h"
#include "social/appsetting/abnormallog/AppAbnormalLogSender.h"
#include "support/Gate.h"
#include "support/LoopbackHttpServer.h"
#include "support/RunMainUntil.h"

// One call of the feedback block.
struct Feedback {
  bool sended;
  bool successfully;
  std::string message;
  friend bool operator==(const Feedback&, const Feedback&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Feedback& f) {
    return out << "(" << (f.sended ? "YES" : "NO") << ", " << (f.successfully ? "YES" : "NO") << ", \""
               << f.message << "\")";
  }
};

// The log-collection service: voucher calls are numbered from 1; a number in failVouchers gets a
// 500; while hold() is in force a voucher call waits (in the server) until release().
class FakeLogService {
 public:
  FakeLogService() {
    server.post("/v0.1/oqxlog/cssession", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
      support::Gate held{true};
      int call = 0;
      {
        std::lock_guard lock(mutex_);
        call = ++vouchers_;
        held = gate_;
        waiting_ = true;
        changed_.notify_all();
      }
      held.wait();
      std::lock_guard lock(mutex_);
      waiting_ = false;
      if (failVouchers.count(call)) {
        res.status = 500;
        res.body = R"({"code": "LOG/FAILED", "message": "refused"})";
      } else {
        res.body = plat::Value::dictionary({{"session", "s-1"},
                                            {"msg_id", "m-" + std::to_string(call)},
                                            {"path", "/oqxlog/ios"},
                                            {"file_name", "log-" + std::to_string(call) + ".zip"}})
                       .toJSON();
      }
      res.contentType = "application/json";
    });
    server.post("/v0.1/oqxlog/feedback", [this](const LoopbackHttpRequest&, LoopbackHttpResponse& res) {
      std::lock_guard lock(mutex_);
      res.status = feedbackStatus;
      res.body = R"({"msg": "ok"})";
      res.contentType = "application/json";
    });
  }
  // The handlers use the members below the server: a held call is let go and the server stopped
  // before they go.
  ~FakeLogService() {
    release();
    server.stop();
  }

  std::string base() const { return server.baseUrl() + "/v0.1"; }
  void hold() {
    std::lock_guard lock(mutex_);
    gate_ = support::Gate();
  }
  void release() {
    std::lock_guard lock(mutex_);
    gate_.open();
  }
  // Waits (bounded) until a voucher call is held in the server.
  bool waitUntilHeld() {
    std::unique_lock lock(mutex_);
    return support::waitBounded(changed_, lock, std::chrono::seconds(10), [&] { return waiting_; });
  }
  // The JSON bodies of the calls to one path, in order.
  std::vector<plat::Value> bodies(const std::string& path) const {
    std::vector<plat::Value> out;
    for (const auto& request : server.requests())
      if (request.path == "/v0.1/oqxlog/" + path) out.push_back(plat::Value::fromJSON(request.body));
    return out;
  }

  std::set<int> failVouchers;
  int feedbackStatus = 200;
  LoopbackHttpServer server;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int vouchers_ = 0;
  support::Gate gate_{true};  // closed by hold()
  bool waiting_ = false;
};

class AbnormalLogTest : public ::testing::Test {
 protected:
  AbnormalLogTest() {
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    cs.requireSession("s-1");
    folder = sandbox.path("Library/Caches/rar.od.irodov.appsetting/AbnormalLog");
    std::filesystem::create_directories(folder);
  }
  ~AbnormalLogTest() override {
    logService.release();
    if (manager_) {
      support::runMainUntil(support::Pump::None, [&] { return !manager_->isSendingLog(); });
      manager_->myInternalQueue()->sync([] {});
    }
    plat::RunLoop::runUntilIdle();
  }

  // The manager, made on first use with the log service at the container's environment.
  AppAbnormalLogMgr& manager() {
    if (!manager_) {
      AppAbnormalLogEnvironment::setBaseAddressOfEnvironment(KQPComponentBase::getEnvironmnent(),
                                                             serviceConfigured ? logService.base() : "");
      manager_ = AppAbnormalLogMgr::sharedInstance();
      manager_->setFolderPathOfData(folder);
      manager_->setLocalizedString([](const std::string& key) { return "T:" + key; });
    }
    return *manager_;
  }
  AppAbnormalLogMgr::Feedback recorder(std::vector<Feedback>& into) {
    return [&into](bool sended, bool successfully, const std::string& message) {
      into.push_back({sended, successfully, message});
    };
  }
  // Waits until the run has ended: nothing in transit and the manager's queue idle.
  // The next attempt of a run starts inside the step that ends the previous one, so the run
  // has ended only when nothing is in transit once the queue has finished its step.
  void settle() {
    ASSERT_TRUE(support::runMainUntil([&] {
      if (manager().isSendingLog()) return false;
      manager().myInternalQueue()->sync([] {});
      return !manager().isSendingLog();
    }));
    plat::RunLoop::runUntilIdle();
  }
  // Runs `step` on the manager's queue, where the store lives, and waits for it.
  template <class Step>
  auto onQueue(Step step) {
    manager();
    decltype(step()) result{};
    manager_->myInternalQueue()->sync([&] { result = step(); });
    return result;
  }
  std::vector<AppAbnormalLogContext> queued() {
    return onQueue([] { return AppAbnormalLogContextMgr::sharedInstance()->arrayLogContext(); });
  }

  // A log line for the logger to pack.
  void writeLogs(const std::string& text) {
    std::filesystem::create_directories(ZXULog::logsDirectory());
    std::ofstream(std::filesystem::path(ZXULog::logsDirectory()) / "campus.log", std::ios::app)
        << text << "\n";
  }
  std::string archive(const std::string& name) const { return folder + "/" + name; }
  void writeArchive(const std::string& name, const std::string& bytes) const {
    std::ofstream(archive(name), std::ios::binary) << bytes;
  }
  static AppAbnormalLogContext context(const std::string& id, const std::string& file,
                                       std::string msgId = "") {
    AppAbnormalLogContext c;
    c.log.logId = id;
    c.log.logFileName = file;
    c.log.str_msgId = std::move(msgId);
    c.localEnv = {"iOS 10.3.1", "WIFI", "iPhone9,1", "2026-12-27 16:00:00"};
    return c;
  }
  // An index file as an earlier process left it.
  void writeIndex(const std::vector<AppAbnormalLogContext>& contexts) const {
    plat::Value array = plat::Value::array();
    for (const auto& c : contexts)
      array.push_back(AppAbnormalLogContext::fields().write(c));
    std::ofstream(folder + "/logContexts.json") << array.toJSON(true);
  }
  plat::Value indexFile() const {
    std::ifstream in(folder + "/logContexts.json");
    std::stringstream text;
    text << in.rdbuf();
    return plat::Value::fromJSON(text.str());
  }
  std::vector<std::string> zipsInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".zip") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(archive(name)); }

  ManualClockScope time;
  TempSandbox sandbox;
  KQPLogCapture console;
  FakeContentService cs;
  FakeLogService logService;
  bool serviceConfigured = true;
  std::string folder;

 private:
  std::shared_ptr<AppAbnormalLogMgr> manager_;
};

inline std::vector<std::string> logIds(const std::vector<AppAbnormalLogContext>& contexts) {
  std::vector<std::string> ids;
  for (const auto& c : contexts)
    ids.push_back(c.log.logId);
  return ids;
}
