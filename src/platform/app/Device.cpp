#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"

namespace plat {

std::mutex Device::mutex_;
DeviceFacts Device::facts_;

DeviceFacts Device::current() {
  std::lock_guard lock(mutex_);
  return facts_;
}

void Device::set(DeviceFacts facts) {
  std::lock_guard lock(mutex_);
  plat::ResetRegistry::addOnce<&plat::Device::reset>();
  facts_ = std::move(facts);
}

void Device::reset() {
  set(DeviceFacts{});
}

}  // namespace plat
