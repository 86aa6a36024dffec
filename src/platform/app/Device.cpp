#include "platform/app/Device.h"

namespace plat {

std::mutex Device::mutex_;
DeviceFacts Device::facts_;

DeviceFacts Device::current() {
  std::lock_guard lock(mutex_);
  return facts_;
}

void Device::set(DeviceFacts facts) {
  std::lock_guard lock(mutex_);
  facts_ = std::move(facts);
}

void Device::reset() {
  set(DeviceFacts{});
}

}  // namespace plat
