/*
 * Routes every transfer call to the managers of the current user. setCurrentUserId has to come
 * first: it finds or makes that user's download and upload managers and marks them as current. The
 * other calls take a copy of the current manager under the lock, release the lock and then
 * forward, so a long upload does not block a switch of user, and a switch does not destroy a
 * manager in use. Without a user, settings and observer calls do nothing, and the rest answer with
 * false, an empty list or an error.
 */
#include "filetransfer/CommonFileTransmissionManager.h"

#include "filetransfer/CFTContentSeviceUploadHelper.h"
#include "filetransfer/CommonFileContentServiceClient.h"
#include "platform/base/ResetRegistry.h"

namespace {
// Guards only the creation and reset of the shared instance; its contents have their own mutex.
std::mutex gSharedMutex;
std::unique_ptr<CommonFileTransmissionManager> gShared;

plat::Error noUserError() {
  return plat::Error::withDescription(CommonFileTransmissionManager::kErrorDomain,
                                      CommonFileTransmissionManager::kErrorNoUser, "No signed-in user.");
}
}  // namespace

CommonFileTransmissionManager& CommonFileTransmissionManager::sharedInstance() {
  std::lock_guard lock(gSharedMutex);
  // The constructor runs with the lock held, and std::mutex is not recursive, so nothing it calls
  // may come back to sharedInstance().
  if (!gShared) gShared = std::make_unique<CommonFileTransmissionManager>();
  plat::ResetRegistry::addOnce<&CommonFileTransmissionManager::resetSharedInstance>();
  return *gShared;
}

// Destroys the instance, so a reference obtained earlier must not be used afterwards. Managers
// that callers hold through a shared_ptr live on.
void CommonFileTransmissionManager::resetSharedInstance() {
  std::lock_guard lock(gSharedMutex);
  gShared.reset();
}

CommonFileTransmissionManager::CommonFileTransmissionManager() {
  // Done here so that a service is installed before setCurrentUserId can make the first manager.
  CommonFileContentServiceClient::installIfMissing();
}

void CommonFileTransmissionManager::setCurrentUserId(std::uint64_t uid) {
  {
    std::lock_guard lock(mutex_);
    currentUserId_ = uid;
    // operator[] adds an empty entry for a new uid, which the next line fills; a known uid keeps
    // its manager. After the uids 7, 9 and 7, the third call makes the first pair current again.
    auto& download = downloadManagerMapTable_[uid];
    if (!download) download = CommonDowdloaderManager::initWithUserId(uid);
    auto& upload = uploadManagerMapTable_[uid];
    if (!upload) upload = std::make_shared<CommonUploaderManager>(uid);
    currentDownloaderManager_ = download;
    currentUploaderManager_ = upload;
  }
  // Called after the lock is released, so that code reached from here may use the getters of this
  // object without deadlocking.
  CFTContentSeviceUploadHelper::sharedInstance().setCurrentUid(uid);
}

// This and the two setters below reach only the manager that is current at the call. Nothing is
// remembered here, so a value set before the first user is dropped, and one set for user 7 is not
// carried over to user 9.
void CommonFileTransmissionManager::setMaxDownloadRetryTimes(std::int64_t times) {
  if (const auto m = currentDownloaderManager()) m->setMaxRetryTimes(times);
}

void CommonFileTransmissionManager::setDownloadMaxWaitSeconds(std::int64_t seconds) {
  if (const auto m = currentDownloaderManager()) m->setMaxWaitSeconds(seconds);
}

void CommonFileTransmissionManager::setMaxUploadRetryTimes(std::int64_t times) {
  if (const auto m = currentUploaderManager()) m->setMaxRetryTimes(times);
}

// The observer is tied to the user who is current now. Remove it before switching users, since
// removeObserver asks the manager that is current by then.
void CommonFileTransmissionManager::addObserver(const std::shared_ptr<ICommonDownloaderObserver>& observer) {
  if (const auto m = currentDownloaderManager()) m->addObserver(observer);
}

void CommonFileTransmissionManager::removeObserver(
    const std::shared_ptr<ICommonDownloaderObserver>& observer) {
  if (const auto m = currentDownloaderManager()) m->removeObserver(observer);
}

bool CommonFileTransmissionManager::downloadWithDentryId(
    const std::string& dentryId, const std::string& session, const std::string& localPath,
    const std::string& md5, CommonDownloadSessionRefreshBlock sessionRefreshBlock) {
  // Size 0 stands for "no size" and gives a record key without a suffix. A download started this
  // way is paused and deleted through the overloads without a size as well.
  return downloadWithDentryId(dentryId, session, localPath, md5, 0, std::move(sessionRefreshBlock));
}

bool CommonFileTransmissionManager::downloadWithDentryId(
    const std::string& dentryId, const std::string& session, const std::string& localPath,
    const std::string& md5, std::int64_t size, CommonDownloadSessionRefreshBlock sessionRefreshBlock) {
  // The two null callbacks select the longer overload; without them this method would call itself.
  // The expected byte count stays at its default of 0.
  return downloadWithDentryId(dentryId, session, localPath, md5, size, std::move(sessionRefreshBlock),
                              nullptr, nullptr);
}

bool CommonFileTransmissionManager::downloadWithDentryId(
    const std::string& dentryId, const std::string& session, const std::string& localPath,
    const std::string& md5, std::int64_t size, CommonDownloadSessionRefreshBlock sessionRefreshBlock,
    CommonDownloadProgressBlock progress, CommonDownloadCallBackBlock callBackBlock,
    std::int64_t expectedFileBytes) {
  const auto m = currentDownloaderManager();
  // Without a user nothing is started, and neither the progress nor the final callback runs.
  if (!m) return false;
  return m->downloadWithDentryId(dentryId, session, localPath, md5, size, std::move(sessionRefreshBlock),
                                 std::move(progress), std::move(callBackBlock), expectedFileBytes);
}

void CommonFileTransmissionManager::pauseDownloadWithDentryId(const std::string& dentryId) {
  pauseDownloadWithDentryId(dentryId, 0);
}

// The size is part of the record key, so it has to be the one the download was started with:
// pausing with 0 names another record than pausing with 2048.
void CommonFileTransmissionManager::pauseDownloadWithDentryId(const std::string& dentryId,
                                                              std::int64_t size) {
  if (const auto m = currentDownloaderManager()) m->pauseDownloadWithDentryId(dentryId, size);
}

void CommonFileTransmissionManager::batchGetCommonFileListWithDentryIdList(
    const std::vector<std::string>& dentryIdList, const std::vector<std::string>& localPathList,
    BatchCompletion completion) {
  // Makes one zero per id, so the sizes line up with the ids: three ids give three zeros.
  const std::vector<plat::Value> sizes(dentryIdList.size(), plat::Value(0));
  batchGetCommonFileListWithDentryIdList(dentryIdList, localPathList, sizes, std::move(completion));
}

void CommonFileTransmissionManager::batchGetCommonFileListWithDentryIdList(
    const std::vector<std::string>& dentryIdList, const std::vector<std::string>& localPathList,
    const std::vector<plat::Value>& sizeList, BatchCompletion completion) {
  const auto m = currentDownloaderManager();
  if (!m) {
    // A screen waiting for states must not wait forever because nobody signed in yet.
    if (completion) completion({});
    return;
  }
  m->batchGetCommonFileListWithDentryIdList(dentryIdList, localPathList, sizeList, std::move(completion));
}

void CommonFileTransmissionManager::deleteCommonFileWithDentryId(const std::string& dentryId) {
  deleteCommonFileWithDentryId(dentryId, 0);
}

// As with pausing, id and size together name the record, so deleting with size 0 leaves a record
// kept under "a1_2048" alone.
void CommonFileTransmissionManager::deleteCommonFileWithDentryId(const std::string& dentryId,
                                                                 std::int64_t size) {
  if (const auto m = currentDownloaderManager()) m->deleteCommonFileWithDentryId(dentryId, size);
}

std::optional<CommonFileDentry> CommonFileTransmissionManager::uploadWithSession(
    const std::string& session, const std::string& parentId, const std::string& parentPath,
    const std::string& localPath, const plat::Data* localData, const std::string& name,
    const std::string& otherName, std::uint32_t scope, const plat::Value& extendUploadData,
    const CommonUploadSessionRefreshBlock& sessionRefreshBlock,
    const CommonUploadProgressBlock& uploadProgressBlock, plat::Error* error) {
  // The local shared_ptr keeps this manager for the whole synchronous upload. If the user changes
  // meanwhile, the upload still finishes with the manager it began with.
  const auto m = currentUploaderManager();
  if (!m) {
    plat::setError(error, noUserError());
    return std::nullopt;
  }
  return m->uploadWithSession(session, parentId, parentPath, localPath, localData, name, otherName, scope,
                              extendUploadData, sessionRefreshBlock, uploadProgressBlock, error);
}

std::optional<CommonFileDentry> CommonFileTransmissionManager::quickUploadWithMd5(
    const std::string& md5, const std::string& session, const std::string& parentId,
    const std::string& parentPath, const std::string& name, const std::string& otherName, std::uint32_t scope,
    std::uint32_t expireDays, const CommonUploadSessionRefreshBlock& sessionRefreshBlock,
    plat::Error* error) {
  // Only the MD5 identifies the content here; no path or data is passed on. The manager is held
  // for the length of the call, as in uploadWithSession.
  const auto m = currentUploaderManager();
  if (!m) {
    plat::setError(error, noUserError());
    return std::nullopt;
  }
  return m->quickUploadWithMd5(md5, session, parentId, parentPath, name, otherName, scope, expireDays,
                               sessionRefreshBlock, error);
}

// Each getter locks for its own read only. Two calls in a row can therefore straddle a switch and
// return the uid of one user and the manager of another.
std::uint64_t CommonFileTransmissionManager::currentUserId() const {
  std::lock_guard lock(mutex_);
  return currentUserId_;
}

std::shared_ptr<CommonDowdloaderManager> CommonFileTransmissionManager::currentDownloaderManager() const {
  std::lock_guard lock(mutex_);
  return currentDownloaderManager_;
}

std::shared_ptr<CommonUploaderManager> CommonFileTransmissionManager::currentUploaderManager() const {
  std::lock_guard lock(mutex_);
  return currentUploaderManager_;
}

std::shared_ptr<CommonDowdloaderManager> CommonFileTransmissionManager::downloadManagerForUserId(
    std::uint64_t uid) const {
  std::lock_guard lock(mutex_);
  // Uses find instead of operator[], so asking for an unknown uid returns null without adding an
  // empty entry. Any uid set earlier is found, not just the current one.
  const auto found = downloadManagerMapTable_.find(uid);
  return found == downloadManagerMapTable_.end() ? nullptr : found->second;
}

// setCurrentUserId fills both tables under one lock, so a uid is looked up here just as in the
// download table, with null for a user who was never set.
std::shared_ptr<CommonUploaderManager> CommonFileTransmissionManager::uploadManagerForUserId(
    std::uint64_t uid) const {
  std::lock_guard lock(mutex_);
  const auto found = uploadManagerMapTable_.find(uid);
  return found == uploadManagerMapTable_.end() ? nullptr : found->second;
}
