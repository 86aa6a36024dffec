#pragma once
// One download task: one resource of one user, with candidate URLs tried in order. The task
// builds its requests (a probe that checks the content type, then the transfer into its partial
// file) and turns their callbacks into its status, its stored row and the messages to its manager
// and its observers. Files: Caches/MyDownload/<key>_<fileName> when finished, the partial file
// Caches/TempDownload/MyDownload/<key>_<fileName>.download. "<key>_<fileName>" must be one plain
// file name; a task whose name is not fails its attempt.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appframework/HttpRequest.h"
#include "elearning/downloads/JWDownload/JWDownDelegate.h"
#include "elearning/downloads/JWDownload/JWDownloadRecord.h"
#include "platform/base/Object.h"

class JWDownloadInfo : public plat::Object, public appfw::HttpRequestDelegate {
 public:
  enum Status : int {
    kStatusPlaceholder = -1,
    kStatusWaiting = 0,
    kStatusDownloading = 1,
    kStatusFinished = 2,
    kStatusPaused = 3,
    kStatusFailedUnassigned = 4,
    kStatusFailed = 5,
    kStatusFileMissing = 6,
  };
  static constexpr long kProbeTag = 100;
  static constexpr long kTransferTag = 0;
  static constexpr long kRedirectedTag = 300;
  static constexpr double kProbeTimeOut = 20;
  static constexpr const char* kFolderName = "MyDownload";
  static constexpr const char* kTempFolderFormat = "TempDownload/%@";
  static constexpr const char* kErrorMessage = "下载资源出现错误";
  // A transfer's body may not grow beyond this (a setting).
  static std::int64_t maximumFileBytes();
  static void setMaximumFileBytes(std::int64_t bytes);

  JWDownloadInfo() = default;
  ~JWDownloadInfo() override = default;
  std::string className() const override { return "JWDownloadInfo"; }
  std::shared_ptr<JWDownloadInfo> self() {
    return std::static_pointer_cast<JWDownloadInfo>(shared_from_this());
  }

  std::string key;
  std::int64_t onlySeneque = 0;
  std::string fileName;
  std::string url;
  std::string localPath;
  std::string downTempPath;
  std::int64_t fileSize = 0;
  std::int64_t downSize = 0;
  int status = kStatusWaiting;
  std::vector<std::string> urls;
  std::string script1;
  std::string script2;
  std::int64_t curUrlIndex = 0;
  std::weak_ptr<JWDownDelegate> delegateManage;
  std::vector<std::weak_ptr<JWDownDelegate>> delegateArr;
  std::optional<JWDownloadRecord> record;
  std::int64_t lastNoticeTime = 0;
  std::int32_t resourceType = 0;

  // The creation stamp: local time "DDHHmmss" (day of the year) read as a number.
  static std::int64_t creationStamp();
  static std::shared_ptr<JWDownloadInfo> infoWithRecord(const JWDownloadRecord& record);
  // The stored fields of a row, the local path moved into the current caches folder.
  void fillWithRecord(const JWDownloadRecord& record);
  // A stored absolute path moved into the current caches folder.
  static std::string resetlocalPath(const std::string& stored);
  static std::string finishedFolder();
  static std::string tempFolder();

  // Finished, complete in size, and the file is there.
  bool checkResouceIsDown() const;
  void addDelegate(const std::shared_ptr<JWDownDelegate>& observer);
  void removeFromDelegateArr(const JWDownDelegate* observer);

  std::optional<std::string> getCurUrl();
  std::optional<std::string> getNextUrl();
  void initUrlIndex();

  // The first request of an attempt: for a file the probe; nullptr when there is none.
  virtual std::shared_ptr<appfw::HttpRequest> downloadResource();
  // The transfer; nullptr (and the attempt failed) when the task has no usable URL or file name.
  std::shared_ptr<appfw::HttpRequest> startDownloadResource();
  // Writes the task into its row (found by `rowKey`).
  virtual void saveRecord(const std::string& rowKey);
  void saveRecord() { saveRecord(key); }
  virtual bool isQuestionPack() const { return false; }
  // Removes the task's row, then its files (inside the download folders only). A row the store
  // refuses to delete leaves the files too, so the task stays whole as stored. Answers whether the
  // row went.
  [[nodiscard]] virtual bool deleteFilesAndRecord();

  // The first URL of the list (or the file name without one), for the start order.
  std::string firstUrl() const;

  // appfw::HttpRequestDelegate
  void requestStarted(appfw::HttpRequest& request) override;
  void requestDidReceiveResponseHeaders(appfw::HttpRequest& request,
                                        const plat::HTTPURLResponse& response) override;
  void requestDidReceiveBytes(appfw::HttpRequest& request, std::int64_t bytes) override;
  void requestFinished(appfw::HttpRequest& request) override;
  void requestFailed(appfw::HttpRequest& request) override;

 protected:
  // Tells the manager, then every observer still there, in order.
  template <class Call>
  void tellAll(Call call);
  // A failed attempt: reported, then the manager decides (next URL or failed for good).
  void attemptFailed(const std::string& requestURL);

  int redirectCount_ = 0;  // redirects of the current attempt
};
