#pragma once
// The single entry of file transfer: one download manager and one upload manager per user, the
// ones of the user set last being current. Everything else is handed to the current managers.
// Managers stay for the process once made, so switching back to a user brings back its state,
// observers and waiting callers.
//
// setCurrentUserId, the observer calls and the download, pause, delete and query calls belong on
// the main thread; the uploads are synchronous and belong off it.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "filetransfer/CommonDowdloaderManager.h"
#include "filetransfer/CommonFileContentService.h"
#include "filetransfer/CommonUploaderManager.h"

class ICommonDownloaderObserver;

class CommonFileTransmissionManager {
 public:
  static constexpr const char* kErrorDomain = "CommonFileTransmissionManagerDomain";
  enum : long long { kErrorNoUser = 1 };
  using BatchCompletion = CommonDowdloaderManager::BatchCompletion;

  // Made on first use; installs the content-service client unless another service is installed.
  static CommonFileTransmissionManager& sharedInstance();
  // The next sharedInstance() starts without users or managers.
  static void resetSharedInstance();

  CommonFileTransmissionManager();

  void setCurrentUserId(std::uint64_t uid);
  void setMaxDownloadRetryTimes(std::int64_t times);
  void setDownloadMaxWaitSeconds(std::int64_t seconds);
  void setMaxUploadRetryTimes(std::int64_t times);

  void addObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer);
  void removeObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer);

  // false before the first user, and while the same record key is downloading.
  bool downloadWithDentryId(const std::string& dentryId, const std::string& session,
                            const std::string& localPath, const std::string& md5,
                            CommonDownloadSessionRefreshBlock sessionRefreshBlock);
  bool downloadWithDentryId(const std::string& dentryId, const std::string& session,
                            const std::string& localPath, const std::string& md5, std::int64_t size,
                            CommonDownloadSessionRefreshBlock sessionRefreshBlock);
  bool downloadWithDentryId(const std::string& dentryId, const std::string& session,
                            const std::string& localPath, const std::string& md5, std::int64_t size,
                            CommonDownloadSessionRefreshBlock sessionRefreshBlock,
                            CommonDownloadProgressBlock progress, CommonDownloadCallBackBlock callBackBlock,
                            std::int64_t expectedFileBytes = 0);
  void pauseDownloadWithDentryId(const std::string& dentryId);
  void pauseDownloadWithDentryId(const std::string& dentryId, std::int64_t size);
  // Before the first user the completion gets an empty list.
  void batchGetCommonFileListWithDentryIdList(const std::vector<std::string>& dentryIdList,
                                              const std::vector<std::string>& localPathList,
                                              BatchCompletion completion);
  void batchGetCommonFileListWithDentryIdList(const std::vector<std::string>& dentryIdList,
                                              const std::vector<std::string>& localPathList,
                                              const std::vector<plat::Value>& sizeList,
                                              BatchCompletion completion);
  void deleteCommonFileWithDentryId(const std::string& dentryId);
  void deleteCommonFileWithDentryId(const std::string& dentryId, std::int64_t size);

  // Before the first user these fail with kErrorNoUser.
  std::optional<CommonFileDentry> uploadWithSession(
      const std::string& session, const std::string& parentId, const std::string& parentPath,
      const std::string& localPath, const plat::Data* localData, const std::string& name,
      const std::string& otherName, std::uint32_t scope, const plat::Value& extendUploadData,
      const CommonUploadSessionRefreshBlock& sessionRefreshBlock,
      const CommonUploadProgressBlock& uploadProgressBlock, plat::Error* error = nullptr);
  std::optional<CommonFileDentry> quickUploadWithMd5(
      const std::string& md5, const std::string& session, const std::string& parentId,
      const std::string& parentPath, const std::string& name, const std::string& otherName,
      std::uint32_t scope, std::uint32_t expireDays,
      const CommonUploadSessionRefreshBlock& sessionRefreshBlock, plat::Error* error = nullptr);

  std::uint64_t currentUserId() const;
  std::shared_ptr<CommonDowdloaderManager> currentDownloaderManager() const;
  std::shared_ptr<CommonUploaderManager> currentUploaderManager() const;
  std::shared_ptr<CommonDowdloaderManager> downloadManagerForUserId(std::uint64_t uid) const;
  std::shared_ptr<CommonUploaderManager> uploadManagerForUserId(std::uint64_t uid) const;

 private:
  // Guards the tables and the current managers: uploads read them from other threads.
  mutable std::mutex mutex_;
  std::map<std::uint64_t, std::shared_ptr<CommonDowdloaderManager>> downloadManagerMapTable_;
  std::map<std::uint64_t, std::shared_ptr<CommonUploaderManager>> uploadManagerMapTable_;
  std::uint64_t currentUserId_ = 0;
  std::shared_ptr<CommonDowdloaderManager> currentDownloaderManager_;
  std::shared_ptr<CommonUploaderManager> currentUploaderManager_;
};
