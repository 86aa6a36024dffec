#include "filetransfer/CommonUploaderManager.h"

#include "filetransfer/CFTContentSeviceUploadHelper.h"
#include "filetransfer/CFTErrorHelper.h"
#include "foundation/ZXUBackoff.h"
#include "platform/net/URLError.h"

std::optional<CommonFileDentry> CommonUploaderManager::uploadWithSession(
    const std::string& session, const std::string& parentId, const std::string& parentPath,
    const std::string& localPath, const plat::Data* localData, const std::string& name,
    const std::string& otherName, std::uint32_t scope, const plat::Value& extendUploadData,
    const CommonUploadSessionRefreshBlock& sessionRefreshBlock,
    const CommonUploadProgressBlock& uploadProgressBlock, plat::Error* error) {
  return uploadWithSession(session, parentId, parentPath, name, otherName, scope, "", 0, localPath, localData,
                           extendUploadData, sessionRefreshBlock, uploadProgressBlock, error);
}

std::optional<CommonFileDentry> CommonUploaderManager::quickUploadWithMd5(
    const std::string& md5, const std::string& session, const std::string& parentId,
    const std::string& parentPath, const std::string& name, const std::string& otherName, std::uint32_t scope,
    std::uint32_t expireDays, const CommonUploadSessionRefreshBlock& sessionRefreshBlock,
    plat::Error* error) {
  return uploadWithSession(session, parentId, parentPath, name, otherName, scope, md5, expireDays, "",
                           nullptr, {}, sessionRefreshBlock, nullptr, error);
}

std::optional<CommonFileDentry> CommonUploaderManager::uploadWithSession(
    const std::string& session, const std::string& parentId, const std::string& parentPath,
    const std::string& name, const std::string& otherName, std::uint32_t scope, const std::string& md5,
    std::uint32_t expireDays, const std::string& localPath, const plat::Data* localData,
    const plat::Value& extendUploadData, const CommonUploadSessionRefreshBlock& sessionRefreshBlock,
    const CommonUploadProgressBlock& uploadProgressBlock, plat::Error* error) {
  CommonFileDentry target;
  target.path = parentPath;
  target.parentId = parentId;
  target.name = name;
  target.otherName = otherName;
  target.scope = scope;
  // A caller told why nothing was sent can fix its call; a silent nothing cannot be told apart.
  if (md5.empty() && localPath.empty() && !localData) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorNoSource, "Nothing to upload."));
    return std::nullopt;
  }
  if (maxRetryTimes_ < 0) {
    plat::setError(
        error, plat::Error::withDescription(kErrorDomain, kErrorNoSource, "The retry limit is negative."));
    return std::nullopt;
  }
  const auto service = ICommonFileContentService::shared();
  if (!service) {
    plat::setError(error, plat::Error::withDescription(kErrorDomain, kErrorNoService, "No content service."));
    return std::nullopt;
  }
  std::string currentSession = session;
  plat::Error preError;
  // A refused token is renewed elsewhere meanwhile: each retry waits a little longer for it.
  ZXUBackoff tokenBackoff;
  for (std::int64_t i = 0;; ++i) {
    plat::Error current;
    std::optional<CommonFileDentry> stored;
    if (!md5.empty()) {
      stored = service->quickUploadByMd5(target, md5, currentSession, expireDays, &current);
    } else if (!localPath.empty()) {
      stored =
          service->upload(target, localPath, extendUploadData, currentSession, uploadProgressBlock, &current);
    } else {
      stored = service->uploadWithData(target, *localData, extendUploadData, currentSession,
                                       uploadProgressBlock, &current);
    }
    if (!current) {
      uploadErrorWithTryTimes(i, preError, {});
      return stored;
    }
    if (CFTErrorHelper::isSessionError(current) && sessionRefreshBlock) {
      currentSession = sessionRefreshBlock(currentSession, current);
    } else if (!CFTErrorHelper::isTokenError(current)) {
      plat::setError(error, current);
      uploadErrorWithTryTimes(i, preError, current);
      return std::nullopt;
    }
    if (i == maxRetryTimes_) {
      uploadErrorWithTryTimes(maxRetryTimes_, preError, current);
      plat::setError(error, current);
      return std::nullopt;
    }
    if (CFTErrorHelper::isTokenError(current)) zxu_waitOnPlatformClock(tokenBackoff.nextDelay());
    preError = current;
  }
}

void CommonUploaderManager::uploadErrorWithTryTimes(std::int64_t tryTimes, const plat::Error&,
                                                    const plat::Error& currentError) {
  if (tryTimes <= 0) return;
  const auto* url = currentError.userInfo[plat::kNSURLErrorFailingURLErrorKey].asString();
  CFTContentSeviceUploadHelper::sharedInstance().uploadLogWithTryTimes(tryTimes, url ? *url : "",
                                                                       currentError);
}
