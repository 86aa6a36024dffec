/*
 * Holds one process-wide context for the signed-in user and, separately, the smiley catalogue
 * behind a mutex. Replacing the context at sign-out therefore leaves the catalogue in place.
 */
#include "im/sdk/conversation/IMSConversationContext.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"

namespace {
std::mutex catalogueMutex;
IMSConversationContext::SmileyLookup& catalogueSlot() {
  static IMSConversationContext::SmileyLookup slot;
  return slot;
}
}  // namespace

IMSConversationContext& IMSConversationContext::current() {
  static IMSConversationContext context;
  plat::ResetRegistry::addOnce<&IMSConversationContext::resetForTesting>();
  return context;
}

void IMSConversationContext::resetForTesting() {
  current() = IMSConversationContext();
  setSmileyCatalogue(nullptr);
}

void IMSConversationContext::clearInstalledBy(const void* installer) {
  auto& context = current();
  // A null installer clears nothing, and neither does one whose values were replaced since.
  if (installer && context.installer == installer) context = IMSConversationContext();
}

void IMSConversationContext::setSmileyCatalogue(SmileyLookup lookup) {
  std::lock_guard lock(catalogueMutex);
  catalogueSlot() = std::move(lookup);
}

IMSConversationContext::SmileyLookup IMSConversationContext::smileyCatalogue() {
  std::lock_guard lock(catalogueMutex);
  // Returns a copy made under the lock, so the caller runs the lookup without holding it.
  return catalogueSlot();
}
