#include "im/sdk/conversation/IMSConversationContext.h"
#include "platform/base/ResetRegistry.h"

IMSConversationContext& IMSConversationContext::current() {
  static IMSConversationContext context;
  plat::ResetRegistry::addOnce<&IMSConversationContext::resetForTesting>();
  return context;
}

void IMSConversationContext::resetForTesting() {
  current() = IMSConversationContext();
}

void IMSConversationContext::clearInstalledBy(const void* installer) {
  auto& context = current();
  if (installer && context.installer == installer) context = IMSConversationContext();
}
