#pragma once
// Short JSON reports of transfers that needed retries, logged (flag 32, context 10001) for the
// content-service record log, which collects and uploads them. Sessions never reach a report:
// the "session" query value of addresses is blanked, in "url" and in "exception" alike.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Guarded.h"

struct CFTContentSeviceUploadInfo {
  std::int64_t tryTimes = 0;
  std::string url;
  plat::Error error;
  std::uint64_t currentUid = 0;

  // Pretty-printed {"date" (UTC+8), "try_times", "lastStatus", "uid", "url", "exception"}.
  std::string getUploadJsonString() const;
};

class CFTContentSeviceUploadHelper {
 public:
  static constexpr std::uint64_t kLogFlag = 32;
  static constexpr int kLogContext = 10001;
  using ReportObserver = std::function<void(const std::string& reportText)>;

  static CFTContentSeviceUploadHelper& sharedInstance();
  // Starts the next test from a fresh writer (user 0, no observer).
  static void resetSharedInstance();

  void setCurrentUid(std::uint64_t uid) { currentUid_ = uid; }
  std::uint64_t currentUid() const { return currentUid_; }

  void uploadLogWithTryTimes(std::int64_t tryTimes, const std::string& url, const plat::Error& error);
  // Takes the writer's user now; builds and logs the text on a background queue.
  void uploadLogWithInfo(CFTContentSeviceUploadInfo info);
  static bool isSessionError(const plat::Error& error);

  // Also hands every report text to `observer` after logging it (diagnostics and tests).
  void setReportObserver(ReportObserver observer);

  // "session=<anything>" query values become "session=".
  static std::string redactSession(const std::string& text);

 private:
  std::uint64_t currentUid_ = 0;
  plat::Guarded<std::shared_ptr<ReportObserver>> observer_;
};
