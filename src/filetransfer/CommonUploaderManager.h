#pragma once
// Uploads for one user, synchronously on the caller's thread: a file, a block of data, or content
// the service already holds (by MD5). Session refusals (after asking the caller for a new session)
// and token refusals are retried, anything else ends the upload; transfers that needed retries
// are reported. A token retry waits on the platform clock (ZXUBackoff: 1 s, then doubling with
// jitter up to 60 s) while the token is renewed; a session retry goes at once.
#include <cstdint>
#include <optional>
#include <string>

#include "filetransfer/CommonFileContentService.h"

class CommonUploaderManager {
 public:
  static constexpr const char* kErrorDomain = "CommonUploaderManagerDomain";
  enum : long long { kErrorNoSource = 1, kErrorNoService = 2 };

  explicit CommonUploaderManager(std::uint64_t userId) : currentUserId_(userId) {}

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
  // The general form: an MD5 wins over a path, a path over data.
  std::optional<CommonFileDentry> uploadWithSession(
      const std::string& session, const std::string& parentId, const std::string& parentPath,
      const std::string& name, const std::string& otherName, std::uint32_t scope, const std::string& md5,
      std::uint32_t expireDays, const std::string& localPath, const plat::Data* localData,
      const plat::Value& extendUploadData, const CommonUploadSessionRefreshBlock& sessionRefreshBlock,
      const CommonUploadProgressBlock& uploadProgressBlock, plat::Error* error);

  // Reports a transfer that needed retries (tryTimes above 0).
  void uploadErrorWithTryTimes(std::int64_t tryTimes, const plat::Error& preError,
                               const plat::Error& currentError);

  std::int64_t maxRetryTimes() const { return maxRetryTimes_; }
  void setMaxRetryTimes(std::int64_t times) { maxRetryTimes_ = times; }
  std::uint64_t currentUserId() const { return currentUserId_; }
  void setCurrentUserId(std::uint64_t uid) { currentUserId_ = uid; }

 private:
  std::int64_t maxRetryTimes_ = 5;
  std::uint64_t currentUserId_ = 0;
};
