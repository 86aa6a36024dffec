#pragma once
// The content-service client's self-diagnosis: every failed exchange writes one exception record
// (CSLogExceptionRecord) into the record log; this manager zips that log now and then and uploads
// the archive into the content service itself, under the environment's diagnostics path with
// the environment's upload session.
//
// Records never carry credentials: the "Authorization", "Proxy-Authorization", "Cookie" and
// "Set-Cookie" fields are left out, the "session" query value and parameter are written empty,
// secret members of JSON bodies ("password", "session", tokens, keys) are blanked, and multipart
// bodies (file contents) are not copied.
//
// Uploads start 5 seconds after the manager is made, every 30 minutes, when 50 records have
// been counted since the last successful upload, and on the notice "UploadExceptionLog". A run
// zips the new records, uploads that archive, then every archive still waiting, oldest first;
// an archive is deleted only once its upload answered an entry. The record count starts no run
// while one is queued or running (the run's own failures are records too), and after a failed
// run at most one per back-off interval.
// Environments without an upload target keep their archives (at most maxWaitingArchives, the
// oldest dropped first) and send nothing.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/TimerHandle.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

class CSDentry;

// The record of one failed exchange (any part may be absent); counts one exception. Nothing when
// a value cannot be written as JSON.
std::optional<std::string> CSExceptionLogString(const plat::URLRequest* request,
                                                const plat::HTTPURLResponse* response,
                                                const plat::Value& requestModel,
                                                const plat::Value& responseModel,
                                                const plat::Value& parameters, const plat::Error* error);
// The callers' contract in one call: builds the record and writes it to the record log.
void CSLogExceptionRecord(const plat::URLRequest* request, const plat::HTTPURLResponse* response,
                          const plat::Value& requestModel, const plat::Value& responseModel,
                          const plat::Value& parameters, const plat::Error* error);

class CSException : public std::enable_shared_from_this<CSException> {
 public:
  struct UploadTarget {
    std::string pathFormat;  // "{}" for the date "yyyyMMdd", then "{}" for the time "HHmmss"
    std::string session;     // the environment's upload session (a setting)
  };
  // Uploads one archive to `remotePath`; answers the stored entry or nothing with the error.
  using Uploader =
      std::function<std::shared_ptr<CSDentry>(const std::string& zipPath, const std::string& remotePath,
                                              const std::string& session, plat::Error* error)>;

  static constexpr const char* kQueueLabel = "uploadexceptionLog_queue";
  static constexpr const char* kArchiveFolder = "jw.vqj.cs/logs";
  static constexpr std::uint64_t kUploadThreshold = 50;
  static constexpr plat::Duration kTimerInterval = std::chrono::seconds(1800);
  static constexpr plat::Duration kFirstUploadDelay = std::chrono::seconds(5);
  static constexpr plat::Duration kDefaultRetryBackoff = std::chrono::seconds(60);
  static constexpr std::size_t kDefaultMaxWaitingArchives = 20;
  static constexpr const char* kWiFiInterfaceName = "en0";

  // The bundle's file of upload targets: {"<environment>": {"path": ..., "session": ...}}.
  static constexpr const char* kUploadTargetsResource = "contentservice/CSLogUploadTargets.json";
  // The targets the bundle ships (environments 2, 4, 10 and 16); none without the file.
  static std::map<std::int64_t, UploadTarget> defaultUploadTargets();

  // The shared manager, made on first use: the record logger is installed, the timer started,
  // and a first upload queued 5 seconds later on the main queue.
  static std::shared_ptr<CSException> exceptionManager();
  // Tests: drops the shared manager (its timer stops) and its settings.
  static void resetForTesting();

  ~CSException();
  CSException(const CSException&) = delete;
  CSException& operator=(const CSException&) = delete;

  std::optional<std::string> excptionInfoWithRequest(const plat::URLRequest* request,
                                                     const plat::HTTPURLResponse* response,
                                                     const plat::Value& requestModel,
                                                     const plat::Value& responseModel,
                                                     const plat::Value& parameters, const plat::Error* error);
  plat::Value requestInfoWithRequest(const plat::URLRequest* request) const;
  plat::Value responseInfoWithResponse(const plat::HTTPURLResponse* response) const;
  // IPv4 text of the Wi-Fi interface, or nothing.
  std::optional<std::string> localWiFiIPAddress() const;

  // Counts one record; at 50 or more starts an upload (see the back-off above).
  void increaseExceptionCount();
  // Queues one run (compress, upload, re-upload) and returns at once.
  void uploadExceptionLog();
  // Whether a new archive was made and uploaded.
  bool compressUpload();
  // Uploads every waiting archive, oldest first; failures stay for the next run.
  void reUpload();
  // Whether the archive was uploaded (it is then deleted).
  bool uploadExceptinWithZipPath(const std::string& zipPath);
  void resetTimer();
  void invalidateTimer();
  bool isTimerActive() const;

  const plat::DispatchQueuePtr& queue() const { return queue_; }
  std::uint64_t exceptionCount() const { return exceptionCount_.load(); }
  void setExceptionCount(std::uint64_t count) { exceptionCount_.store(count); }
  // Documents/jw.vqj.cs/logs.
  static std::string archiveFolder();

  // Settings.
  void setUploadTargets(std::map<std::int64_t, UploadTarget> targets);
  std::map<std::int64_t, UploadTarget> uploadTargets() const;
  void setUploader(Uploader uploader);
  void setRetryBackoff(plat::Duration backoff);
  void setMaxWaitingArchives(std::size_t count);

 private:
  CSException();
  void start();
  void run();
  void dropExcessArchives();
  std::optional<UploadTarget> targetForCurrentEnvironment() const;

  const plat::DispatchQueuePtr queue_;
  std::atomic<std::uint64_t> exceptionCount_{0};
  std::atomic<bool> runQueued_{false};
  std::atomic<bool> running_{false};

  mutable std::mutex mutex_;
  plat::TimerHandle timer_;
  plat::TimerHandle firstUpload_;
  std::map<std::int64_t, UploadTarget> targets_;
  Uploader uploader_;
  plat::Duration retryBackoff_ = kDefaultRetryBackoff;
  std::size_t maxWaitingArchives_ = kDefaultMaxWaitingArchives;
  std::optional<plat::Duration> lastFailure_;  // monotonic time of the last failed run
};
