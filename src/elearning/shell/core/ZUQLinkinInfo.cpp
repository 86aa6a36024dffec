#include "elearning/shell/core/ZUQLinkinInfo.h"

#include "platform/base/SharedInstance.h"

std::shared_ptr<ZUQLinkinInfo> ZUQLinkinInfo::shareInstance() {
  return plat::SharedInstance<ZUQLinkinInfo>::get();
}

bool ZUQLinkinInfo::resourceIsTask(const std::string&, const std::string&, const std::string&,
                                   const std::string&) const {
  return false;
}

bool ZUQLinkinInfo::resourceIsTask_ResourceId(const std::string&) const {
  return false;
}
