#pragma once
// The record of one transferred file, its download state and its record key, and the callback
// types the facade and the two managers share.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Error.h"

enum CommonFileDownloadState : std::uint64_t {
  CommonFileDownloadStateNone = 0,
  CommonFileDownloadStateDownloading = 1,
  CommonFileDownloadStateSucceeded = 2,
  CommonFileDownloadStateFailed = 3,
  CommonFileDownloadStatePaused = 4,
};

struct CommonFileInfo {
  std::string dbDentryId;
  std::string dentryId;
  std::int64_t size = 0;
  std::string md5;
  std::string localPath;
  CommonFileDownloadState downloadState = CommonFileDownloadStateNone;
  double downloadProgress = 0;
  plat::Error error;

  // The dentry id alone when the size is 0, else "<dentryId>_<size>": the same entry asked for
  // with and without a size is two records.
  static std::string getDbDentryIdForDentryId(const std::string& dentryId, std::int64_t size);

  // "dentryId:%@ localPath:%@ downloadState:%@ downloadProgress:%@"
  std::string description() const;

  // Records are the same file when their keys are.
  friend bool operator==(const CommonFileInfo& a, const CommonFileInfo& b) {
    return a.dbDentryId == b.dbDentryId;
  }
};

template <>
struct std::hash<CommonFileInfo> {
  std::size_t operator()(const CommonFileInfo& info) const {
    return std::hash<std::string>()(info.dbDentryId);
  }
};

// A download's session was refused: (dentry id, old session, error) -> new session. Runs on the
// download manager's background queue and may block.
using CommonDownloadSessionRefreshBlock = std::function<std::string(
    const std::string& dentryId, const std::string& oldSession, const plat::Error&)>;
// (bytes read in this step, bytes of the whole file so far, expected size of the whole file).
using CommonDownloadProgressBlock = std::function<void(std::int64_t, std::int64_t, std::int64_t)>;
// (succeeded, error or empty).
using CommonDownloadCallBackBlock = std::function<void(bool, const plat::Error&)>;
// An upload's session was refused: (old session, error) -> new session; runs on the caller's thread.
using CommonUploadSessionRefreshBlock = std::function<std::string(const std::string&, const plat::Error&)>;
// (bytes sent so far, bytes to send).
using CommonUploadProgressBlock = std::function<void(std::int64_t, std::int64_t)>;
