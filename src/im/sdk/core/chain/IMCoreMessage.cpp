#include "im/sdk/core/chain/IMCoreMessage.h"

#include <fmt/core.h>

std::shared_ptr<IMCoreMessage> IMCoreMessage::initWithType(std::int64_t notifyType) {
  return std::make_shared<IMCoreMessage>(notifyType);
}

IMCoreMessage::IMCoreMessage(std::int64_t notifyType)
    : notifyType(notifyType), seq_(coreMessageSeq_.fetch_add(1) + 1) {}

std::string IMCoreMessage::description() const {
  return fmt::format("<IMCoreMessage seq={} type={}>", seq_, notifyType);
}
