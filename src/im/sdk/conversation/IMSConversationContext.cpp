#include "im/sdk/conversation/IMSConversationContext.h"

IMSConversationContext& IMSConversationContext::current() {
  static IMSConversationContext context;
  return context;
}

void IMSConversationContext::resetForTesting() {
  current() = IMSConversationContext();
}

void IMSConversationContext::clearInstalledBy(const void* installer) {
  auto& context = current();
  if (installer && context.installer == installer) context = IMSConversationContext();
}
