#pragma once
// Downloads of content-service files for one user. Every caller asking for a file is served by
// one transfer per record key; failures are retried by kind (time-outs with a growing delay,
// token and session refusals, refused answers), downloads wait while the network is down and go
// on when it returns, small files are checked against their MD5, and every change of a file's
// state reaches the observers. Unfinished downloads are stored as failed, so a download cut off
// by the end of the process reads back as failed.
//
// Everything but the background checks runs on the main thread, callers included.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "filetransfer/CommonDownloadRetryInfo.h"
#include "filetransfer/CommonFileInfo.h"
#include "platform/base/Value.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TimerHandle.h"

class CommonDowdloaderNotifyCenter;
class CommonDownloaderWrapper;
class CommonFileDB;
class ICommonDownloaderObserver;

class CommonDowdloaderManager : public std::enable_shared_from_this<CommonDowdloaderManager> {
 public:
  static constexpr const char* kErrorDomain = "CommonDowdloaderManagerDomain";
  static constexpr const char* kMd5ErrorDescription = "Md5 检验失败！";
  static constexpr const char* kTaskQueueLabel = "CommonDowdloaderManager_TaskQueue";
  // Files at or above this size are not digested after a download.
  static constexpr std::uint64_t kMd5CheckLimit = 10 * 1024 * 1024;

  using BatchCompletion = std::function<void(const std::vector<CommonFileInfo>&)>;

  // Opens the user's records database and starts the one-second timer of parked downloads.
  static std::shared_ptr<CommonDowdloaderManager> initWithUserId(std::uint64_t userId);
  ~CommonDowdloaderManager();

  void addObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer);
  void removeObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer);

  // true when the file is already there or a transfer was started; false when a transfer of the
  // same record key is running (the blocks are then served by it). `size` is the size asked of
  // the service (part of the record key); `expectedFileBytes`, when above 0, the whole file's
  // bytes, which the downloaded file must have.
  bool downloadWithDentryId(const std::string& dentryId, const std::string& session,
                            const std::string& localPath, const std::string& md5, std::int64_t size,
                            CommonDownloadSessionRefreshBlock sessionRefreshBlock,
                            CommonDownloadProgressBlock progress, CommonDownloadCallBackBlock callBackBlock,
                            std::int64_t expectedFileBytes = 0);
  // Only a running transfer is paused; the callers' blocks wait for the next start.
  void pauseDownloadWithDentryId(const std::string& dentryId, std::int64_t size);
  // Stops the transfer and forgets the record; waiting callers hear of it as a cancellation.
  void deleteCommonFileWithDentryId(const std::string& dentryId, std::int64_t size);
  // The known state of every file (by its local file, this session's records, then the stored
  // rows), in input order. Indexes missing from one of the lists are skipped.
  void batchGetCommonFileListWithDentryIdList(const std::vector<std::string>& dentryIdList,
                                              const std::vector<std::string>& localPathList,
                                              const std::vector<plat::Value>& sizeList,
                                              BatchCompletion completion);

  std::int64_t maxRetryTimes() const { return maxRetryTimes_; }
  void setMaxRetryTimes(std::int64_t times) { maxRetryTimes_ = times; }
  std::int64_t maxWaitSeconds() const { return maxWaitSeconds_; }
  void setMaxWaitSeconds(std::int64_t seconds) { maxWaitSeconds_ = seconds; }
  double retryBaseTimeInterval() const { return retryBaseTimeInterval_; }
  void setRetryBaseTimeInterval(double seconds) { retryBaseTimeInterval_ = seconds; }
  std::uint64_t currentUserId() const { return currentUserId_; }
  const std::shared_ptr<CommonFileDB>& db() const { return db_; }
  const std::shared_ptr<CommonDowdloaderNotifyCenter>& notifyCenter() const { return notifyCenter_; }
  const std::shared_ptr<CommonDownloaderWrapper>& wrapper() const { return wrapper_; }
  const plat::DispatchQueuePtr& taskQueue() const { return taskQueue_; }
  // The record of a file known in this session and not finished, or nothing.
  std::shared_ptr<const CommonFileInfo> cachedCommonFile(const std::string& dbDentryId) const;
  std::size_t cachedRetryInfoCount() const { return cachedRetryInfos_.size(); }

  // The resume identifier of a record key: the kept partial file of this user's download.
  std::string getTmpFileNameForDbDentryId(const std::string& dbDentryId) const;
  // The wrapper's identifier of a record key; the wrapper serves every user, so it names both.
  std::string wrapperIdentifierForDbDentryId(const std::string& dbDentryId) const;
  // 0 when the file is missing or unreadable.
  static std::uint64_t fileSizeForPath(const std::string& path);
  // A file at the path that can stand for the record: not empty, and matching the expected MD5
  // when one is known and the file is small enough to digest.
  static bool isCompleteFile(const CommonFileInfo& file);

  void onRetryTimerFired();
  void reachabilityChanged(const plat::Value& userInfo);

 private:
  using RetryInfoPtr = std::shared_ptr<CommonDownloadRetryInfo>;
  using FilePtr = std::shared_ptr<CommonFileInfo>;

  explicit CommonDowdloaderManager(std::uint64_t userId);
  void start();

  void downloadWithRetryInfo(const RetryInfoPtr& retryInfo);
  void runAttemptAfter(double seconds, const RetryInfoPtr& retryInfo);
  // Whether the retry info still drives the record this manager knows as downloading.
  bool isCurrent(const RetryInfoPtr& retryInfo) const;
  void handleProgress(const RetryInfoPtr& retryInfo, std::int64_t bytes, std::int64_t fileRead,
                      std::int64_t fileExpected);
  void handleCallBackError(const plat::Error& error, std::int64_t httpStatusCode,
                           const RetryInfoPtr& retryInfo);
  void handleSucceedCallBackWithRetryInfo(const RetryInfoPtr& retryInfo);
  void failWithError(const RetryInfoPtr& retryInfo, const plat::Error& error, bool report);
  void changeCommonFileDownloadState(const FilePtr& file);
  void checkAllCommonFileForDownloadSucceed();
  bool checkCommonFileDownloadState(CommonFileInfo& file) const;
  void flushCacheRetryInfo();
  void cacheBlockForDbDentryId(const std::string& dbDentryId, CommonDownloadProgressBlock progress,
                               CommonDownloadCallBackBlock callBackBlock);
  std::vector<CommonDownloaderBlockInfo> getBlocksForDbDentryId(const std::string& dbDentryId) const;

  std::int64_t maxRetryTimes_ = 5;
  std::int64_t maxWaitSeconds_ = 60;
  std::uint64_t currentUserId_ = 0;
  double retryBaseTimeInterval_ = 3.0;
  std::shared_ptr<CommonFileDB> db_;
  std::shared_ptr<CommonDowdloaderNotifyCenter> notifyCenter_;
  std::shared_ptr<CommonDownloaderWrapper> wrapper_;
  plat::DispatchQueuePtr taskQueue_;
  std::map<std::string, FilePtr> cacheCommonFileMap_;
  std::vector<RetryInfoPtr> cachedRetryInfos_;
  std::map<std::string, std::vector<CommonDownloaderBlockInfo>> blockCacheMap_;
  plat::TimerHandle retryTimer_;
};
