#include "foundation/ZXUFoundation.h"

#include "foundation/ZXUDispatch.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/ZXUPerformanceLog.h"
#include "foundation/ZXUPerformanceLogManager.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/ZXUTimeKeeper.h"

void ZXUFoundation::start(const ZXULog::Outputs& outputs) {
  ZXULog::start(outputs);
  ZXUPerformanceLog::sharePerformanceLog()->setEnableLog(true);
  zxu_serial_queue();
}

void ZXUFoundation::stop() {
  ZXULog::flush();
  ZXUPerformanceLog::resetSharePerformanceLog();
  ZXUPerformanceLogManager::resetSharedManager();
  ZXULog::stop();
  ZXUOperationManager::resetSharedInstance();
  ZXUTimeKeeper::resetSharedInstance();
  ZXUSandbox::resetShared();
}
