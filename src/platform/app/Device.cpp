#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"

namespace plat {

Guarded<DeviceFacts> Device::facts_;

DeviceFacts Device::current() {
  return facts_.get();
}

void Device::set(DeviceFacts facts) {
  ResetRegistry::addOnce<&Device::reset>();
  facts_.set(std::move(facts));
}

void Device::reset() {
  set(DeviceFacts{});
}

}  // namespace plat
