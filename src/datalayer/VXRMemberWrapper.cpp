#include "datalayer/VXRMemberWrapper.h"

VXRMemberWrapper& VXRMemberWrapper::sharedInstance() {
  static VXRMemberWrapper wrapper;
  return wrapper;
}

void VXRMemberWrapper::setMemberInstance(std::shared_ptr<VXRIMember> member) {
  const std::lock_guard lock(mutex_);
  member_ = std::move(member);
}

std::shared_ptr<VXRIMember> VXRMemberWrapper::memberInstance() const {
  const std::lock_guard lock(mutex_);
  return member_;
}

bool VXRMemberWrapper::isLogin() const {
  const auto member = memberInstance();
  return member && member->isLogin();
}

std::string VXRMemberWrapper::memberSeq() const {
  const auto member = memberInstance();
  return member ? member->memberSeq() : std::string();
}
