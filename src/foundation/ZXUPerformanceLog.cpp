/*
 * Switches performance logging to files on and off by adding one file logger to the shared log
 * router and removing it again. The file logger is made once and kept across switches; only its
 * registration changes. The shared object is created on first request.
 */
#include "foundation/ZXUPerformanceLog.h"

#include "foundation/ZXUFileLogger.h"
#include "foundation/ZXULog.h"
#include "foundation/ZXUPerformanceCompressingLogFileManager.h"
#include "foundation/ZXUPerformanceLogFormatter.h"

namespace {

std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<ZXUPerformanceLog>& sharedSlot() {
  static std::shared_ptr<ZXUPerformanceLog> log;
  return log;
}

}  // namespace

std::shared_ptr<ZXUPerformanceLog> ZXUPerformanceLog::sharePerformanceLog() {
  std::lock_guard lock(sharedMutex());
  if (!sharedSlot()) sharedSlot() = std::make_shared<ZXUPerformanceLog>();
  return sharedSlot();
}

void ZXUPerformanceLog::resetSharePerformanceLog() {
  std::shared_ptr<ZXUPerformanceLog> old;
  {
    std::lock_guard lock(sharedMutex());
    old.swap(sharedSlot());
  }
  // Switched off explicitly, because other holders may keep the old object alive and its
  // destructor would then not run yet.
  if (old) old->setEnableLog(false);
}

ZXUPerformanceLog::ZXUPerformanceLog()
    : fileLogger_(
          std::make_shared<ZXUFileLogger>(std::make_shared<ZXUPerformanceCompressingLogFileManager>())) {
  fileLogger_->setReuseLogFiles(false);
}

ZXUPerformanceLog::~ZXUPerformanceLog() {
  setEnableLog(false);
}

bool ZXUPerformanceLog::enableLog() const {
  std::lock_guard lock(mutex_);
  return loggerId_ != 0;
}

void ZXUPerformanceLog::setEnableLog(bool enable) {
  std::lock_guard lock(mutex_);
  // Zero means not installed, as the router's ids start at 1. Without this check, enabling twice
  // would register the file logger twice and lose the first id.
  if (enable == (loggerId_ != 0)) return;
  auto& router = ZXULogRouter::shared();
  if (enable) {
    loggerId_ =
        router.addFileLogger(fileLogger_, std::make_unique<ZXUPerformanceLogFormatter>(), ZXULogFlagError);
  } else {
    router.removeLogger(loggerId_);
    loggerId_ = 0;
  }
}
