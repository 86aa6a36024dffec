/*
 * Holds one process-wide set of facts behind a guard; getters and setters touch a single field at
 * a time, and a setter first registers reset() with ResetRegistry.
 */
#include "platform/app/SystemFacts.h"

#include "platform/base/ResetRegistry.h"

namespace plat {

Guarded<SystemFacts::Fields> SystemFacts::fields_;

DeviceOrientation SystemFacts::deviceOrientation() {
  return fields_.get(&Fields::orientation);
}

void SystemFacts::setDeviceOrientation(DeviceOrientation orientation) {
  ResetRegistry::addOnce<&SystemFacts::reset>();
  fields_.set(&Fields::orientation, orientation);
}

double SystemFacts::foundationVersionNumber() {
  return fields_.get(&Fields::foundationVersion);
}

void SystemFacts::setFoundationVersionNumber(double version) {
  ResetRegistry::addOnce<&SystemFacts::reset>();
  fields_.set(&Fields::foundationVersion, version);
}

void SystemFacts::reset() {
  // A fresh Fields brings back both defaults in one step: Portrait and 1349.56.
  fields_.set(Fields{});
}

}  // namespace plat
