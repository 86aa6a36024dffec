/*
 * Keeps the forum base addresses in one table, built on first use and shared by all the static
 * calls here. Selecting, overriding and resetting act on that table, and currentBaseAddress reads
 * the outcome.
 */
#include "social/forum/sdk/ForumEnvironment.h"

#include "foundation/ZXUEnvironmentAddresses.h"
#include "platform/base/ResetRegistry.h"

namespace {

ZXUEnvironmentAddresses& addresses() {
  static ZXUEnvironmentAddresses table({
      {1, "https://forum.dev.vqj.jw/v0.2/"},
      {2, "https://forum.debug.vqj.jw/v0.2/"},
      {5, "https://forum.beta.vqj.jw/v0.2/"},
      {6, "https://forum.qa.vqj.jw/v0.2/"},
      {10, "https://forum.aws.vqj.jw/v0.2/"},
      {ForumEnvironment::kProduction, "https://forum.vqj.jw/v0.2/"},
  });
  // Runs at every access, not just the first, hence addOnce. Registering here means a process that
  // never touches the table registers no reset.
  plat::ResetRegistry::addOnce<&ForumEnvironment::reset>();
  return table;
}

}  // namespace

std::string ForumEnvironment::baseAddressOfEnvironment(std::int32_t environment) {
  return addresses().addressOf(environment);
}

void ForumEnvironment::setBaseAddressOfEnvironment(std::int32_t environment, std::string address) {
  addresses().setAddress(environment, std::move(address));
}

void ForumEnvironment::selectEnvironment(std::int32_t environment) {
  addresses().select(environment);
}

std::string ForumEnvironment::currentBaseAddress() {
  return addresses().current();
}

void ForumEnvironment::reset() {
  addresses().reset();
}
