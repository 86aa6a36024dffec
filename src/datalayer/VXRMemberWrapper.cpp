/*
 * Passes login questions on to whichever member object is installed at that moment, and treats
 * having none as signed out.
 */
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
  member_.set(std::move(member));
  plat::ResetRegistry::addOnce<&clearMember>();
}

std::shared_ptr<VXRIMember> VXRMemberWrapper::memberInstance() const {
  return member_.get();
}

bool VXRMemberWrapper::isLogin() const {
  const auto member = memberInstance();
  return member && member->isLogin();
}

// Fetches the member separately from isLogin, so a swap may fall between the two calls; take
// memberInstance() once when both answers must match.
std::string VXRMemberWrapper::memberSeq() const {
  const auto member = memberInstance();
  return member ? member->memberSeq() : std::string();
}
