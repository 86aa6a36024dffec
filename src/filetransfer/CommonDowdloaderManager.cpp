#include "filetransfer/CommonDowdloaderManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

#include "filetransfer/CFTContentSeviceUploadHelper.h"
#include "filetransfer/CFTErrorHelper.h"
#include "filetransfer/CommonDowdloaderNotifyCenter.h"
#include "filetransfer/CommonDownloaderWrapper.h"
#include "filetransfer/CommonFileContentService.h"
#include "filetransfer/CommonFileDB.h"
#include "filetransfer/CommonFileDatabaseManager.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "foundation/categories/ZXUStringEncrypt.h"
#include "platform/files/BoundedFileRead.h"
#include "platform/net/URLError.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/notify/Reachability.h"

namespace {

void reportSuccess(const CommonDownloadRetryInfo& info) {
  if (info.retryTimes > 0)
    CFTContentSeviceUploadHelper::sharedInstance().uploadLogWithTryTimes(info.retryTimes, info.urlStr,
                                                                         plat::Error());
}

bool isCancellation(const plat::Error& error) {
  return error.domain == plat::kNSURLErrorDomain && error.code == plat::kURLErrorCancelled;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Lower-case hex MD5 of the file's bytes; "" when it cannot be read. Only files below the check's
// limit are hashed, so the whole file is read at once.
std::string md5OfFile(const std::string& path) {
  const plat::BoundedRead read = plat::readRegularFile(path, CommonDowdloaderManager::kMd5CheckLimit);
  return read.content ? zxu_md5String(std::string_view(*read.content)) : std::string();
}

plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

}  // namespace

std::shared_ptr<CommonDowdloaderManager> CommonDowdloaderManager::initWithUserId(std::uint64_t userId) {
  std::shared_ptr<CommonDowdloaderManager> manager(new CommonDowdloaderManager(userId));
  manager->start();
  return manager;
}

CommonDowdloaderManager::CommonDowdloaderManager(std::uint64_t userId)
    : currentUserId_(userId),
      notifyCenter_(std::make_shared<CommonDowdloaderNotifyCenter>()),
      wrapper_(CommonDownloaderWrapper::sharedInstance()),
      taskQueue_(plat::DispatchQueue::serial(kTaskQueueLabel)) {
  auto database = std::make_shared<CommonFileDatabaseManager>(userId);
  // A database that did not open answers every statement with its error; downloads still run.
  if (!database->setupDatabase()) ZXU_LOG_ERROR("records database of uid {} did not open", userId);
  db_ = std::make_shared<CommonFileDB>(database);
}

void CommonDowdloaderManager::start() {
  const std::weak_ptr<CommonDowdloaderManager> weak = weak_from_this();
  retryTimer_ = plat::DispatchQueue::main()->scheduleRepeating(std::chrono::seconds(1),
                                                               std::chrono::seconds(1), [weak] {
                                                                 if (const auto self = weak.lock())
                                                                   self->onRetryTimerFired();
                                                               });
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), plat::Reachability::kDidChangeNotification, [weak](const plat::Notification& n) {
        if (const auto self = weak.lock()) self->reachabilityChanged(n.userInfo);
      });
}

CommonDowdloaderManager::~CommonDowdloaderManager() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

void CommonDowdloaderManager::addObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer) {
  notifyCenter_->addDelegate(observer);
}

void CommonDowdloaderManager::removeObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer) {
  notifyCenter_->removeDelegate(observer);
}

std::shared_ptr<const CommonFileInfo> CommonDowdloaderManager::cachedCommonFile(
    const std::string& dbDentryId) const {
  const auto found = cacheCommonFileMap_.find(dbDentryId);
  if (found == cacheCommonFileMap_.end()) return nullptr;
  return found->second;
}

std::string CommonDowdloaderManager::getTmpFileNameForDbDentryId(const std::string& dbDentryId) const {
  return zxu_md5String32("IMSCommonFileManagerWrapper_" + dbDentryId + "_" + dbDentryId + "_" +
                         std::to_string(currentUserId_));
}

std::string CommonDowdloaderManager::wrapperIdentifierForDbDentryId(const std::string& dbDentryId) const {
  return std::to_string(currentUserId_) + "_" + dbDentryId;
}

std::uint64_t CommonDowdloaderManager::fileSizeForPath(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return 0;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

bool CommonDowdloaderManager::isCompleteFile(const CommonFileInfo& file) {
  const std::uint64_t size = fileSizeForPath(file.localPath);
  if (size == 0) return false;
  if (file.md5.empty() || size >= kMd5CheckLimit) return true;
  return equalIgnoringCase(md5OfFile(file.localPath), file.md5);
}

// --- Starting and running attempts ---

bool CommonDowdloaderManager::downloadWithDentryId(const std::string& dentryId, const std::string& session,
                                                   const std::string& localPath, const std::string& md5,
                                                   std::int64_t size,
                                                   CommonDownloadSessionRefreshBlock sessionRefreshBlock,
                                                   CommonDownloadProgressBlock progress,
                                                   CommonDownloadCallBackBlock callBackBlock,
                                                   std::int64_t expectedFileBytes) {
  auto file = std::make_shared<CommonFileInfo>();
  file->dentryId = dentryId;
  file->localPath = localPath;
  file->md5 = md5;
  file->size = size;
  file->dbDentryId = CommonFileInfo::getDbDentryIdForDentryId(dentryId, size);
  cacheBlockForDbDentryId(file->dbDentryId, std::move(progress), std::move(callBackBlock));

  if (isCompleteFile(*file)) {
    file->downloadProgress = 1;
    file->downloadState = CommonFileDownloadStateSucceeded;
    changeCommonFileDownloadState(file);
    return true;
  }
  const auto found = cacheCommonFileMap_.find(file->dbDentryId);
  if (found != cacheCommonFileMap_.end()) {
    if (found->second->downloadState == CommonFileDownloadStateDownloading) return false;
    file->downloadProgress = found->second->downloadProgress;
  }
  std::error_code ec;
  if (std::filesystem::exists(localPath, ec)) {
    // A file that fails the check is a leftover, not this download; it would otherwise be taken
    // for the finished file at the next look.
    ZXU_LOG_WARN("replacing a file that does not match its record, dentryId:{}", dentryId);
    std::filesystem::remove(localPath, ec);
  }
  file->downloadState = CommonFileDownloadStateDownloading;
  changeCommonFileDownloadState(file);

  auto retryInfo = std::make_shared<CommonDownloadRetryInfo>();
  retryInfo->commonFile = file;
  retryInfo->session = session;
  retryInfo->expectedFileBytes = expectedFileBytes;
  retryInfo->sessionRefreshBlock = std::move(sessionRefreshBlock);
  downloadWithRetryInfo(retryInfo);
  return true;
}

bool CommonDowdloaderManager::isCurrent(const RetryInfoPtr& retryInfo) const {
  const auto found = cacheCommonFileMap_.find(retryInfo->commonFile->dbDentryId);
  return found != cacheCommonFileMap_.end() && found->second == retryInfo->commonFile &&
         found->second->downloadState == CommonFileDownloadStateDownloading;
}

void CommonDowdloaderManager::downloadWithRetryInfo(const RetryInfoPtr& retryInfo) {
  // A pause, a delete or a newer start of the key since this attempt was planned ends it here.
  if (!isCurrent(retryInfo)) return;
  const CommonFileInfo& file = *retryInfo->commonFile;
  const auto service = ICommonFileContentService::shared();
  retryInfo->urlStr = service ? service->getDownURL(retryInfo->session, file.dentryId, file.size) : "";
  const std::weak_ptr<CommonDowdloaderManager> weak = weak_from_this();
  wrapper_->downloadWithUrl(
      retryInfo->urlStr, file.localPath, wrapperIdentifierForDbDentryId(file.dbDentryId),
      getTmpFileNameForDbDentryId(file.dbDentryId), retryInfo->expectedFileBytes,
      [weak, retryInfo](std::int64_t bytes, std::int64_t fileRead, std::int64_t fileExpected) {
        if (const auto self = weak.lock()) self->handleProgress(retryInfo, bytes, fileRead, fileExpected);
      },
      [weak, retryInfo](bool, const plat::Error& error, std::int64_t status) {
        const auto self = weak.lock();
        if (!self) return;
        if (error) {
          self->handleCallBackError(error, status, retryInfo);
        } else {
          self->handleSucceedCallBackWithRetryInfo(retryInfo);
        }
      });
}

void CommonDowdloaderManager::runAttemptAfter(double delaySeconds, const RetryInfoPtr& retryInfo) {
  const std::weak_ptr<CommonDowdloaderManager> weak = weak_from_this();
  plat::DispatchQueue::main()->after(seconds(delaySeconds), [weak, retryInfo] {
    if (const auto self = weak.lock()) self->downloadWithRetryInfo(retryInfo);
  });
}

void CommonDowdloaderManager::handleProgress(const RetryInfoPtr& retryInfo, std::int64_t bytes,
                                             std::int64_t fileRead, std::int64_t fileExpected) {
  const std::string& key = retryInfo->commonFile->dbDentryId;
  if (isCurrent(retryInfo)) {
    for (const auto& block : getBlocksForDbDentryId(key)) {
      if (block.progress) block.progress(bytes, fileRead, fileExpected);
    }
    // An unknown expected size keeps the last known progress instead of a division by zero.
    if (fileExpected > 0) {
      retryInfo->commonFile->downloadProgress =
          std::clamp(static_cast<double>(fileRead) / static_cast<double>(fileExpected), 0.0, 1.0);
    }
    // A file appearing under a running transfer is most often its own, written just before its
    // completion arrives: the record finishes here, and the transfer is left to complete so that
    // its completion (and report) is not lost. Another record's file stops it from checkAll.
    changeCommonFileDownloadState(retryInfo->commonFile);
    return;
  }
  if (isCompleteFile(*retryInfo->commonFile)) {
    const std::weak_ptr<CommonDowdloaderManager> weak = weak_from_this();
    plat::DispatchQueue::main()->async([weak, id = wrapperIdentifierForDbDentryId(key)] {
      if (const auto self = weak.lock()) self->wrapper_->pauseWithFileIdentifier(id);
    });
  }
}

// --- Outcomes ---

void CommonDowdloaderManager::handleSucceedCallBackWithRetryInfo(const RetryInfoPtr& retryInfo) {
  if (retryInfo->commonFile->downloadState == CommonFileDownloadStateSucceeded) {
    // The last progress step already found the checked file in place.
    checkAllCommonFileForDownloadSucceed();
    reportSuccess(*retryInfo);
    return;
  }
  if (!isCurrent(retryInfo)) {
    checkAllCommonFileForDownloadSucceed();
    return;
  }
  const std::weak_ptr<CommonDowdloaderManager> weak = weak_from_this();
  const std::string path = retryInfo->commonFile->localPath;
  const std::string md5 = retryInfo->commonFile->md5;
  taskQueue_->async([weak, retryInfo, path, md5] {
    const std::uint64_t size = fileSizeForPath(path);
    if (size >= 1 && size < kMd5CheckLimit && !md5.empty()) {
      const std::string digest = md5OfFile(path);
      if (!digest.empty() && !equalIgnoringCase(digest, md5)) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        plat::DispatchQueue::main()->async([weak, retryInfo] {
          const auto self = weak.lock();
          if (!self || !self->isCurrent(retryInfo)) return;
          self->failWithError(retryInfo, plat::Error::withDescription(kErrorDomain, 0, kMd5ErrorDescription),
                              /*report=*/false);
          ZXU_LOG_ERROR("md5 check error retryInfo.commonFile.dentryId:{}", retryInfo->commonFile->dentryId);
        });
        return;
      }
    }
    // The file stays as the bytes arrived: other programs and later digests rely on them.
    plat::DispatchQueue::main()->async([weak, retryInfo] {
      const auto self = weak.lock();
      if (!self) return;
      if (self->isCurrent(retryInfo)) {
        retryInfo->commonFile->downloadState = CommonFileDownloadStateSucceeded;
        retryInfo->commonFile->downloadProgress = 1;
        self->changeCommonFileDownloadState(retryInfo->commonFile);
      }
      self->checkAllCommonFileForDownloadSucceed();
      reportSuccess(*retryInfo);
    });
  });
}

void CommonDowdloaderManager::handleCallBackError(const plat::Error& error, std::int64_t httpStatusCode,
                                                  const RetryInfoPtr& retryInfo) {
  if (isCancellation(error) || !isCurrent(retryInfo)) return;
  CommonDownloadRetryInfo& info = *retryInfo;
  const bool retryLeft = info.retryTimes < maxRetryTimes_;
  if (retryLeft && CFTErrorHelper::isTimeOutError(error)) {
    ++info.retryTimes;
    runAttemptAfter(static_cast<double>(info.retryTimes) * retryBaseTimeInterval_, retryInfo);
  } else if (retryLeft && CFTErrorHelper::isNetworkBrokenError(error)) {
    info.waitTime = 0;
    cachedRetryInfos_.push_back(retryInfo);
  } else if (retryLeft && CFTErrorHelper::isTokenError(error)) {
    ++info.retryTimes;
    runAttemptAfter(1.0, retryInfo);
  } else if (retryLeft && CFTErrorHelper::isSessionError(error) && info.sessionRefreshBlock) {
    const std::weak_ptr<CommonDowdloaderManager> weak = weak_from_this();
    taskQueue_->async([weak, retryInfo, refresh = info.sessionRefreshBlock,
                       dentryId = info.commonFile->dentryId, session = info.session, error] {
      std::string renewed = refresh(dentryId, session, error);
      plat::DispatchQueue::main()->async([weak, retryInfo, renewed = std::move(renewed)] {
        const auto self = weak.lock();
        if (!self) return;
        retryInfo->session = renewed;
        ++retryInfo->retryTimes;
        self->downloadWithRetryInfo(retryInfo);
      });
    });
  } else if (retryLeft && (httpStatusCode == 200 || httpStatusCode == 206)) {
    ++info.retryTimes;
    runAttemptAfter(0.5, retryInfo);
  } else {
    failWithError(retryInfo, error, /*report=*/info.retryTimes > 0);
  }
  info.preError = error;
}

void CommonDowdloaderManager::failWithError(const RetryInfoPtr& retryInfo, const plat::Error& error,
                                            bool report) {
  retryInfo->commonFile->downloadState = CommonFileDownloadStateFailed;
  retryInfo->commonFile->error = error;
  changeCommonFileDownloadState(retryInfo->commonFile);
  if (report) {
    CFTContentSeviceUploadHelper::sharedInstance().uploadLogWithTryTimes(retryInfo->retryTimes,
                                                                         retryInfo->urlStr, error);
  }
}

// --- States ---

void CommonDowdloaderManager::changeCommonFileDownloadState(const FilePtr& file) {
  if (file->downloadState != CommonFileDownloadStateSucceeded && isCompleteFile(*file)) {
    file->downloadState = CommonFileDownloadStateSucceeded;
    file->downloadProgress = 1;
  }
  const std::string key = file->dbDentryId;
  std::vector<CommonDownloaderBlockInfo> finished;
  switch (file->downloadState) {
    case CommonFileDownloadStateNone:
      cacheCommonFileMap_[key] = file;
      break;
    case CommonFileDownloadStateDownloading: {
      // The row reads the same for every progress step of one download: written once, at its start.
      auto& slot = cacheCommonFileMap_[key];
      if (slot == file) break;
      slot = file;
      CommonFileInfo row;
      row.dbDentryId = key;
      row.md5 = file->md5;
      row.downloadState = CommonFileDownloadStateFailed;
      db_->saveCommonFile(row);
      break;
    }
    case CommonFileDownloadStateSucceeded:
      if (const auto node = blockCacheMap_.extract(key)) finished = std::move(node.mapped());
      cacheCommonFileMap_.erase(key);
      db_->deleteCommonFileWithDbDentryId(key);
      break;
    case CommonFileDownloadStateFailed:
      if (const auto node = blockCacheMap_.extract(key)) finished = std::move(node.mapped());
      cacheCommonFileMap_[key] = file;
      db_->saveCommonFile(*file);
      break;
    case CommonFileDownloadStatePaused:
      cacheCommonFileMap_[key] = file;
      db_->deleteCommonFileWithDbDentryId(key);
      break;
  }
  // The blocks run once the records are settled, so a block may start the file again.
  const bool succeeded = file->downloadState == CommonFileDownloadStateSucceeded;
  const plat::Error error = succeeded ? plat::Error() : file->error;
  for (const auto& block : finished) {
    if (block.callBackBlock) block.callBackBlock(succeeded, error);
  }
  notifyCenter_->notifyServiceDelegate([copy = *file](ICommonDownloaderObserver& observer) {
    observer.onCommonFileDownloadStateChanged(copy);
  });
}

void CommonDowdloaderManager::checkAllCommonFileForDownloadSucceed() {
  std::vector<FilePtr> files;
  for (const auto& [key, file] : cacheCommonFileMap_)
    files.push_back(file);
  for (const auto& file : files) {
    if (file->downloadState == CommonFileDownloadStateSucceeded || !isCompleteFile(*file)) continue;
    file->downloadState = CommonFileDownloadStateSucceeded;
    file->downloadProgress = 1;
    changeCommonFileDownloadState(file);
    wrapper_->pauseWithFileIdentifier(wrapperIdentifierForDbDentryId(file->dbDentryId));
  }
}

bool CommonDowdloaderManager::checkCommonFileDownloadState(CommonFileInfo& file) const {
  if (isCompleteFile(file)) {
    file.downloadState = CommonFileDownloadStateSucceeded;
    file.downloadProgress = 1;
    return true;
  }
  const auto found = cacheCommonFileMap_.find(file.dbDentryId);
  if (found != cacheCommonFileMap_.end() &&
      found->second->downloadState != CommonFileDownloadStateSucceeded) {
    file.downloadState = found->second->downloadState;
    file.downloadProgress = found->second->downloadProgress;
    return true;
  }
  return false;
}

// --- Pause, delete, query ---

void CommonDowdloaderManager::pauseDownloadWithDentryId(const std::string& dentryId, std::int64_t size) {
  const std::string key = CommonFileInfo::getDbDentryIdForDentryId(dentryId, size);
  const auto found = cacheCommonFileMap_.find(key);
  if (found == cacheCommonFileMap_.end() ||
      found->second->downloadState != CommonFileDownloadStateDownloading)
    return;
  const FilePtr file = found->second;
  std::erase_if(cachedRetryInfos_, [&](const RetryInfoPtr& r) { return r->commonFile == file; });
  file->downloadState = CommonFileDownloadStatePaused;
  changeCommonFileDownloadState(file);
  wrapper_->pauseWithFileIdentifier(wrapperIdentifierForDbDentryId(key));
}

void CommonDowdloaderManager::deleteCommonFileWithDentryId(const std::string& dentryId, std::int64_t size) {
  const std::string key = CommonFileInfo::getDbDentryIdForDentryId(dentryId, size);
  wrapper_->pauseWithFileIdentifier(wrapperIdentifierForDbDentryId(key));
  std::erase_if(cachedRetryInfos_, [&](const RetryInfoPtr& r) { return r->commonFile->dbDentryId == key; });
  cacheCommonFileMap_.erase(key);
  db_->deleteCommonFileWithDbDentryId(key);
  // Callers still waiting would otherwise never hear of the file again.
  std::vector<CommonDownloaderBlockInfo> waiting;
  if (auto node = blockCacheMap_.extract(key)) waiting = std::move(node.mapped());
  const plat::Error cancelled = plat::makeURLError(plat::kURLErrorCancelled, "", "cancelled");
  for (const auto& block : waiting) {
    if (block.callBackBlock) block.callBackBlock(false, cancelled);
  }
}

void CommonDowdloaderManager::batchGetCommonFileListWithDentryIdList(
    const std::vector<std::string>& dentryIdList, const std::vector<std::string>& localPathList,
    const std::vector<plat::Value>& sizeList, BatchCompletion completion) {
  auto records = std::make_shared<std::vector<CommonFileInfo>>();
  const std::size_t count = std::min({dentryIdList.size(), localPathList.size(), sizeList.size()});
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < count; ++i) {
    CommonFileInfo file;
    file.dentryId = dentryIdList[i];
    file.localPath = localPathList[i];
    file.size = sizeList[i].integerValue();
    file.dbDentryId = CommonFileInfo::getDbDentryIdForDentryId(file.dentryId, file.size);
    if (!checkCommonFileDownloadState(file)) keys.push_back(file.dbDentryId);
    records->push_back(std::move(file));
  }
  const std::weak_ptr<CommonDowdloaderManager> weak = weak_from_this();
  // Known records stay the objects their transfers update; only unknown keys are added.
  auto remember = [weak](const std::vector<CommonFileInfo>& files) {
    const auto self = weak.lock();
    if (!self) return;
    for (const auto& file : files) {
      if (file.downloadState == CommonFileDownloadStateSucceeded) continue;
      self->cacheCommonFileMap_.try_emplace(file.dbDentryId, std::make_shared<CommonFileInfo>(file));
    }
  };
  if (keys.empty()) {
    remember(*records);
    if (completion) completion(*records);
    return;
  }
  db_->queryCommonFileListWithDbDentryIdList(
      keys,
      [weak, records, remember, completion = std::move(completion)](const std::vector<CommonFileInfo>& rows) {
        const auto self = weak.lock();
        if (!self) return;
        for (auto& file : *records) {
          if (self->checkCommonFileDownloadState(file)) continue;
          const auto row = std::ranges::find(rows, file);
          if (row != rows.end()) file.downloadState = row->downloadState;
        }
        remember(*records);
        if (completion) completion(*records);
      });
}

// --- Parked downloads ---

void CommonDowdloaderManager::onRetryTimerFired() {
  if (plat::Reachability::shared()->isReachable()) {
    flushCacheRetryInfo();
    return;
  }
  std::vector<RetryInfoPtr> lastChance;
  for (const auto& info : cachedRetryInfos_) {
    if (++info->waitTime >= maxWaitSeconds_) lastChance.push_back(info);
  }
  std::erase_if(cachedRetryInfos_,
                [&](const RetryInfoPtr& r) { return std::ranges::count(lastChance, r) > 0; });
  for (const auto& info : lastChance) {
    info->retryTimes = maxRetryTimes_;
    downloadWithRetryInfo(info);
  }
}

void CommonDowdloaderManager::reachabilityChanged(const plat::Value& userInfo) {
  const auto status = userInfo[plat::Reachability::kStatusKey].integerValue();
  if (status == 1 || status == 2) flushCacheRetryInfo();
}

void CommonDowdloaderManager::flushCacheRetryInfo() {
  const std::vector<RetryInfoPtr> parked = std::move(cachedRetryInfos_);
  cachedRetryInfos_.clear();
  for (const auto& info : parked) {
    ++info->retryTimes;
    info->waitTime = 0;
    downloadWithRetryInfo(info);
  }
}

// --- Callers' blocks ---

void CommonDowdloaderManager::cacheBlockForDbDentryId(const std::string& dbDentryId,
                                                      CommonDownloadProgressBlock progress,
                                                      CommonDownloadCallBackBlock callBackBlock) {
  blockCacheMap_[dbDentryId].push_back({std::move(progress), std::move(callBackBlock)});
}

std::vector<CommonDownloaderBlockInfo> CommonDowdloaderManager::getBlocksForDbDentryId(
    const std::string& dbDentryId) const {
  const auto found = blockCacheMap_.find(dbDentryId);
  return found == blockCacheMap_.end() ? std::vector<CommonDownloaderBlockInfo>{} : found->second;
}
