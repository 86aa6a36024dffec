/*
 * Holds the device facts in one guarded static; set replaces them whole and registers reset with
 * the registry.
 */
#include "platform/app/Device.h"
#include "platform/base/ResetRegistry.h"

#include <sys/utsname.h>

namespace plat {

Guarded<DeviceFacts> Device::facts_;

DeviceFacts Device::current() {
  return facts_.get();
}

void Device::set(DeviceFacts facts) {
  ResetRegistry::addOnce<&Device::reset>();
  facts_.set(std::move(facts));
}

// Changes only its own copy, so the result must be passed to set to take effect. A failed uname
// leaves the facts as given.
DeviceFacts Device::describingHost(DeviceFacts facts) {
  utsname host{};
  if (uname(&host) != 0) return facts;
  if (host.machine[0] != '\0') facts.machine = host.machine;
  if (host.sysname[0] != '\0') facts.model = facts.localizedModel = host.sysname;
  return facts;
}

void Device::reset() {
  set(DeviceFacts{});
}

}  // namespace plat
