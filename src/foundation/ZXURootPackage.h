#pragma once
// The registry with named accessors for the foundation's five services. The system-information
// service lives in the device module: a caller of systemInfo() includes its header
// ("foundation/device/ZXUSystemInfo.h"), so this module does not depend on it.

#include <memory>

#include "foundation/ZXULog.h"
#include "foundation/ZXUOperationManager.h"
#include "foundation/ZXUPackage.h"
#include "foundation/ZXUPerformance.h"
#include "foundation/ZXUSandbox.h"

class ZXUSystemInfo;

class ZXURootPackage : public ZXUPackage {
 public:
  std::shared_ptr<ZXUPerformance> performance() { return getPackage<ZXUPerformance>(); }
  std::shared_ptr<ZXUSandbox> sandbox() { return getPackage<ZXUSandbox>(); }
  template <class SystemInfo = ZXUSystemInfo>
  std::shared_ptr<SystemInfo> systemInfo() {
    return getPackage<SystemInfo>();
  }
  std::shared_ptr<ZXUOperationManager> thread() { return getPackage<ZXUOperationManager>(); }
  // All of ZXULog's operations are static; this is a plain object of the class.
  std::shared_ptr<ZXULog> log() { return getPackage<ZXULog>(); }
};
