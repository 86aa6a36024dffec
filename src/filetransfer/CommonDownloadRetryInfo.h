#pragma once
// One download and its attempts, and one caller's blocks waiting on a file.
#include <cstdint>
#include <memory>
#include <string>

#include "filetransfer/CommonFileInfo.h"

struct CommonDownloadRetryInfo {
  std::shared_ptr<CommonFileInfo> commonFile;
  // Used by the next attempt; a session refresh replaces it.
  std::string session;
  // The whole file's bytes as the caller knows them (0: unknown); the download is compared with it.
  std::int64_t expectedFileBytes = 0;
  CommonDownloadSessionRefreshBlock sessionRefreshBlock;
  plat::Error preError;
  // Address of the last attempt, for reports.
  std::string urlStr;
  std::int64_t retryTimes = 0;
  // Timer ticks spent parked for a missing network.
  std::int64_t waitTime = 0;
};

struct CommonDownloaderBlockInfo {
  CommonDownloadProgressBlock progress;
  CommonDownloadCallBackBlock callBackBlock;
};
