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
