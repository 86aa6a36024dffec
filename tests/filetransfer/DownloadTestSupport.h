#pragma once
// The download manager's world for tests: the content-service client pointed at a loopback
// content service, a network that is up, fresh shared objects, and a service in front of the
// client that can answer chosen attempts with a scripted failure (or a transfer that only ends
// when cancelled) instead of sending them.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "contentservice/CSTestSupport.h"
#include "filetransfer/CFTContentSeviceUploadHelper.h"
#include "filetransfer/CommonDowdloaderManager.h"
#include "filetransfer/CommonDowdloaderNotifyCenter.h"
#include "filetransfer/CommonDownloaderWrapper.h"
#include "filetransfer/CommonFileContentServiceClient.h"
#include "filetransfer/FakeContentService.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"
#include "support/RunMainUntil.h"

// One scripted attempt: a failure (with the response status it reports), or a transfer that
// hangs until cancelled.
struct ScriptedAttempt {
  plat::Error error;
  std::int64_t status = 0;
  bool hang = false;
  // A transfer that succeeds by writing these bytes to its target.
  std::optional<std::string> writes;

  static ScriptedAttempt fail(plat::Error error, std::int64_t status = 0) {
    ScriptedAttempt a;
    a.error = std::move(error);
    a.status = status;
    return a;
  }
  static ScriptedAttempt hangs() {
    ScriptedAttempt a;
    a.hang = true;
    return a;
  }
  static ScriptedAttempt writing(std::string bytes) {
    ScriptedAttempt a;
    a.status = 200;
    a.writes = std::move(bytes);
    return a;
  }
};

class ScriptedOperation : public ICommonFileDownloadOperation {
 public:
  ScriptedOperation(ScriptedAttempt attempt, std::string target,
                    ICommonFileContentService::DownloadCompletion completion)
      : attempt_(std::move(attempt)), target_(std::move(target)), completion_(std::move(completion)) {}
  void start() override {
    std::lock_guard lock(mutex_);
    executing_ = true;
    if (attempt_.writes) std::ofstream(target_, std::ios::binary) << *attempt_.writes;
    if (!attempt_.hang) finishLocked(attempt_.error);
  }
  void cancel() override {
    std::lock_guard lock(mutex_);
    if (executing_) finishLocked(urlError(-999));
  }
  bool isExecuting() const override {
    std::lock_guard lock(mutex_);
    return executing_;
  }
  std::int64_t statusCode() const override { return attempt_.status; }

 private:
  void finishLocked(const plat::Error& error) {
    executing_ = false;
    plat::DispatchQueue::main()->async([completion = completion_, error] { completion(!error, error); });
  }
  const ScriptedAttempt attempt_;
  const std::string target_;
  ICommonFileContentService::DownloadCompletion completion_;
  mutable std::mutex mutex_;
  bool executing_ = false;
};

class ScriptedContentService : public CommonFileContentServiceClient {
 public:
  struct Call {
    std::string url;
    std::string localPath;
    std::string fileIdentifier;
    std::int64_t expectedFileBytes = 0;
  };

  // Answers the next attempts, in order; attempts beyond the script go to the loopback service.
  void script(std::vector<ScriptedAttempt> attempts) {
    std::lock_guard lock(mutex_);
    for (auto& a : attempts)
      script_.push_back(std::move(a));
  }
  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  std::shared_ptr<ICommonFileDownloadOperation> download(const std::string& url, const std::string& localPath,
                                                         const std::string& fileIdentifier,
                                                         std::int64_t expectedFileBytes,
                                                         DownloadProgress progress,
                                                         DownloadCompletion completion) override {
    std::optional<ScriptedAttempt> next;
    {
      std::lock_guard lock(mutex_);
      calls_.push_back({url, localPath, fileIdentifier, expectedFileBytes});
      if (!script_.empty()) {
        next = script_.front();
        script_.pop_front();
      }
    }
    if (next) return std::make_shared<ScriptedOperation>(*next, localPath, std::move(completion));
    return CommonFileContentServiceClient::download(url, localPath, fileIdentifier, expectedFileBytes,
                                                    std::move(progress), std::move(completion));
  }

 private:
  mutable std::mutex mutex_;
  std::deque<ScriptedAttempt> script_;
  std::vector<Call> calls_;
};

// What one caller of a download heard.
struct Caller {
  int progressCalls = 0;
  std::optional<bool> succeeded;
  plat::Error error;

  CommonDownloadProgressBlock progress() {
    return [this](std::int64_t, std::int64_t, std::int64_t) { ++progressCalls; };
  }
  CommonDownloadCallBackBlock callBack() {
    return [this](bool ok, const plat::Error& e) {
      succeeded = ok;
      error = e;
    };
  }
};

struct StateRecorder : ICommonDownloaderObserver {
  std::vector<std::pair<std::string, CommonFileDownloadState>> heard;
  void onCommonFileDownloadStateChanged(const CommonFileInfo& f) override {
    if (heard.empty() || heard.back() != std::pair(f.dbDentryId, f.downloadState))
      heard.emplace_back(f.dbDentryId, f.downloadState);
  }
  std::vector<CommonFileDownloadState> statesOf(const std::string& key) const {
    std::vector<CommonFileDownloadState> out;
    for (const auto& [k, s] : heard)
      if (k == key) out.push_back(s);
    return out;
  }
};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest() {
    CSEnvironment::setConfiguredURLs(allURLsAt(cs.baseUrl() + "/"));
    CSEnvironment::setServiceEnvironment(2);
    plat::Reachability::shared()->startMonitoring();
    CFTContentSeviceUploadHelper::sharedInstance().setCurrentUid(7);
    CFTContentSeviceUploadHelper::sharedInstance().setReportObserver([this](const std::string& text) {
      std::lock_guard lock(reportMutex);
      reports.push_back(nlohmann::json::parse(text));
    });
    ICommonFileContentService::setShared(service);
  }
  ~DownloadTest() override {
    settle();
    managers.clear();
    settle();
    ICommonFileContentService::setShared(nullptr);
  }

  std::shared_ptr<CommonDowdloaderManager> makeManager(std::uint64_t uid = 7) {
    auto m = CommonDowdloaderManager::initWithUserId(uid);
    managers.push_back(m);
    return m;
  }

  // Lets every hop between the main queue, the wrapper's queue, the managers' queues and the
  // database finish (no transfer over the network is waited for).
  void settle() { ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun)); }
  // Lets `seconds` pass on the manual clock; every timer due on the way fires in turn, the work it
  // hands out finishing before the next.
  void advance(double seconds) {
    time.advance(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)));
    settle();
  }
  std::vector<nlohmann::json> reportsSoFar(std::size_t atLeast = 0) {
    support::runMainUntil([&] {
      std::lock_guard lock(reportMutex);
      return reports.size() >= atLeast;
    });
    std::lock_guard lock(reportMutex);
    return reports;
  }
  std::size_t transfers() const { return cs.requests("GET", "/v0.1/download").size(); }

  ManualClockScope time;
  TempSandbox sandbox;
  FakeContentService cs;
  std::shared_ptr<ScriptedContentService> service = std::make_shared<ScriptedContentService>();
  std::vector<std::shared_ptr<CommonDowdloaderManager>> managers;
  std::mutex reportMutex;
  std::vector<nlohmann::json> reports;
};
