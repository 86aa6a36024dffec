#include "datalayer/VXRMemberWrapper.h"
#include "platform/base/ResetRegistry.h"

VXRMemberWrapper& VXRMemberWrapper::sharedInstance() {
  static VXRMemberWrapper wrapper;
  return wrapper;
}

namespace {

void clearMember() {
  VXRMemberWrapper::sharedInstance().setMemberInstance(nullptr);
}

}  // namespace

void VXRMemberWrapper::setMemberInstance(std::shared_ptr<VXRIMember> member) {
  {
    const std::lock_guard lock(mutex_);
    member_ = std::move(member);
  }
  plat::ResetRegistry::addOnce<&clearMember>();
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
