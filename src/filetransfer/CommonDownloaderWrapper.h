#pragma once
// Runs the resumable downloads of every user's download manager, one per file identifier. A new
// request for an identifier whose transfer is running only takes over its blocks; a stopped one
// is replaced. Entries are touched only on the wrapper's serial queue; blocks run on the main
// queue.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/Error.h"
#include "platform/dispatch/DispatchQueue.h"

class ICommonFileDownloadOperation;

// (bytes this step, bytes of the whole file so far, expected size of the whole file).
using CommonDownloaderWrapperProgressBlock = std::function<void(std::int64_t, std::int64_t, std::int64_t)>;
// (succeeded, error or empty, HTTP status of the response or 0).
using CommonDownloaderWrapperCallBackBlock = std::function<void(bool, const plat::Error&, std::int64_t)>;

struct CommonDownloaderWrapperCacheInfo {
  CommonDownloaderWrapperProgressBlock progress;
  CommonDownloaderWrapperCallBackBlock callBackBlock;
  std::shared_ptr<ICommonFileDownloadOperation> downloadOperation;
};

class CommonDownloaderWrapper : public std::enable_shared_from_this<CommonDownloaderWrapper> {
 public:
  static constexpr const char* kTaskQueueLabel = "CommonDownloaderWrapperTaskQueue";

  static std::shared_ptr<CommonDownloaderWrapper> sharedInstance();
  // The next caller of sharedInstance() gets a wrapper without entries.
  static void resetSharedInstance();

  CommonDownloaderWrapper();

  // Nothing happens for an empty identifier. `tmpFileName` names the kept partial file;
  // `expectedFileBytes` is the whole file's size when known (0 otherwise).
  void downloadWithUrl(const std::string& url, const std::string& localPath,
                       const std::string& fileIdentifier, const std::string& tmpFileName,
                       std::int64_t expectedFileBytes, CommonDownloaderWrapperProgressBlock progress,
                       CommonDownloaderWrapperCallBackBlock callBackBlock);
  // Cancels the transfer; its blocks are not called again.
  void pauseWithFileIdentifier(const std::string& fileIdentifier);

  const plat::DispatchQueuePtr& taskQueue() const { return taskQueue_; }

 private:
  using EntryPtr = std::shared_ptr<CommonDownloaderWrapperCacheInfo>;

  EntryPtr createCacheInfoForUrl(const std::string& url, const std::string& localPath,
                                 const std::string& fileIdentifier, const std::string& tmpFileName,
                                 std::int64_t expectedFileBytes,
                                 CommonDownloaderWrapperProgressBlock progress,
                                 CommonDownloaderWrapperCallBackBlock callBackBlock);
  // Both reach the blocks only while `entry` is still the identifier's entry: a replaced or
  // paused transfer reports to nobody.
  void handleProgressWithFileIdentifier(const std::string& fileIdentifier, const std::weak_ptr<void>& entry,
                                        std::int64_t bytesRead, std::int64_t totalBytesRead,
                                        std::int64_t totalBytesExpectedToRead);
  void handleCallbackWithFileIdentifier(const std::string& fileIdentifier, const std::weak_ptr<void>& entry,
                                        bool bSucceed, const plat::Error& error);

  plat::DispatchQueuePtr taskQueue_;
  std::map<std::string, EntryPtr> cacheInfoMap_;
};
