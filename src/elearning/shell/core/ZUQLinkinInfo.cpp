#include "elearning/shell/core/ZUQLinkinInfo.h"

#include "platform/base/SharedInstance.h"

std::shared_ptr<ZUQLinkinInfo> ZUQLinkinInfo::shareInstance() {
  return plat::SharedInstance<ZUQLinkinInfo>::get();
}
