#include "im/sdk/conversation/IMSConversationContext.h"

IMSConversationContext& IMSConversationContext::current() {
  static IMSConversationContext context;
  return context;
}

void IMSConversationContext::resetForTesting() {
  current() = IMSConversationContext();
}
