/*
 * Keeps one process-wide table of base addresses by environment number, along with the current
 * selection. The public functions are static and forward to that table, so a change made through
 * one is seen by the others.
 */
#include "social/interaction/CmtIrtEnvironment.h"

#include "foundation/ZXUEnvironmentAddresses.h"
#include "platform/base/ResetRegistry.h"

namespace {

ZXUEnvironmentAddresses& addresses() {
  // Built on first use, so it is ready even for callers that run during static initialisation.
  static ZXUEnvironmentAddresses table({
      {1, "https://cmtirt.dev.vqj.jw/v0.1/"},
      {2, "https://cmtirt.debug.vqj.jw/v0.1/"},
      {5, "https://cmtirt.beta.vqj.jw/v0.1/"},
      {6, "https://cmtirt.qa.vqj.jw/v0.1/"},
      {10, "https://cmtirt.aws.vqj.jw/v0.1/"},
      {16, "https://cmtirt.reserve.vqj.jw/v0.1/"},
      {CmtIrtEnvironment::kProduction, "https://cmtirt.vqj.jw/v0.1/"},
  });
  // Registered here so that using the table is enough to have its changes undone by a registry
  // reset.
  plat::ResetRegistry::addOnce<&CmtIrtEnvironment::reset>();
  return table;
}

}  // namespace

std::string CmtIrtEnvironment::baseAddressOfEnvironment(std::int32_t environment) {
  return addresses().addressOf(environment);
}

void CmtIrtEnvironment::setBaseAddressOfEnvironment(std::int32_t environment, std::string address) {
  addresses().setAddress(environment, std::move(address));
}

void CmtIrtEnvironment::selectEnvironment(std::int32_t environment) {
  addresses().select(environment);
}

std::string CmtIrtEnvironment::currentBaseAddress() {
  return addresses().current();
}

void CmtIrtEnvironment::reset() {
  addresses().reset();
}
