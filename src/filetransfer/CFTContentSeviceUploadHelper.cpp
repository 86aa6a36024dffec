#include "filetransfer/CFTContentSeviceUploadHelper.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <regex>

#include "filetransfer/CFTErrorHelper.h"
#include "foundation/ZXULog.h"
#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"

namespace {

std::unique_ptr<CFTContentSeviceUploadHelper>& sharedSlot() {
  static std::unique_ptr<CFTContentSeviceUploadHelper> slot =
      std::make_unique<CFTContentSeviceUploadHelper>();
  return slot;
}
std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}

// The report's clock is the service's: UTC+8, whatever the device's zone.
std::string reportDate() {
  const auto now = plat::Clock::current().now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now) + 28800;
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

}  // namespace

std::string CFTContentSeviceUploadInfo::getUploadJsonString() const {
  nlohmann::json report = {
      {"date", reportDate()},
      {"try_times", tryTimes},
      {"lastStatus", error ? "failure" : "success"},
      {"uid", currentUid},
      {"url", CFTContentSeviceUploadHelper::redactSession(url)},
      {"exception", error ? CFTContentSeviceUploadHelper::redactSession(error.localizedDescription()) : ""},
  };
  return report.dump(2);
}

CFTContentSeviceUploadHelper& CFTContentSeviceUploadHelper::sharedInstance() {
  plat::ResetRegistry::addOnce<&CFTContentSeviceUploadHelper::resetSharedInstance>();
  std::lock_guard lock(sharedMutex());
  return *sharedSlot();
}

void CFTContentSeviceUploadHelper::resetSharedInstance() {
  std::lock_guard lock(sharedMutex());
  sharedSlot() = std::make_unique<CFTContentSeviceUploadHelper>();
}

void CFTContentSeviceUploadHelper::uploadLogWithTryTimes(std::int64_t tryTimes, const std::string& url,
                                                         const plat::Error& error) {
  uploadLogWithInfo({tryTimes, url, error, 0});
}

void CFTContentSeviceUploadHelper::uploadLogWithInfo(CFTContentSeviceUploadInfo info) {
  info.currentUid = currentUid_;
  std::shared_ptr<ReportObserver> observer = observer_.get();
  plat::DispatchQueue::global()->async([info = std::move(info), observer] {
    const std::string text = info.getUploadJsonString();
    ZXULog::write(kLogFlag, kLogContext, __FILE__, __func__, __LINE__, text);
    if (observer && *observer) (*observer)(text);
  });
}

bool CFTContentSeviceUploadHelper::isSessionError(const plat::Error& error) {
  return CFTErrorHelper::isSessionError(error);
}

void CFTContentSeviceUploadHelper::setReportObserver(ReportObserver observer) {
  observer_.set(std::make_shared<ReportObserver>(std::move(observer)));
}

std::string CFTContentSeviceUploadHelper::redactSession(const std::string& text) {
  static const std::regex session("([?&]session=)[^&#\\s\"]*");
  return std::regex_replace(text, session, "$1");
}
