#pragma once
// Owns the performance file logger: installed behind ZXULog with level 1 it receives every
// error-flag message, and its formatter keeps only the performance records. A new performance
// file is started at every process start.

#include <memory>

#include "foundation/ZXULogRouter.h"

class ZXUFileLogger;

class ZXUPerformanceLog {
 public:
  static std::shared_ptr<ZXUPerformanceLog> sharePerformanceLog();
  // Removes the shared one's logger and drops it; tests start from a fresh one.
  static void resetSharePerformanceLog();

  ZXUPerformanceLog();
  ~ZXUPerformanceLog();
  ZXUPerformanceLog(const ZXUPerformanceLog&) = delete;
  ZXUPerformanceLog& operator=(const ZXUPerformanceLog&) = delete;

  // The performance file logger; its logFileManager() lists the files, newest first.
  const std::shared_ptr<ZXUFileLogger>& fileLogger() const { return fileLogger_; }

  bool enableLog() const;
  // Installs (true) or removes (false) the file logger when the value changes.
  void setEnableLog(bool enable);

 private:
  std::shared_ptr<ZXUFileLogger> fileLogger_;
  mutable std::mutex mutex_;
  ZXULogRouter::LoggerId loggerId_ = 0;
};
