#include "im/sdk/core/chain/IMCoreMessageProcessChainB.h"

#include "im/sdk/core/packets/IMOutPacketProtobuf.h"
#include "im/sdk/core/util/IMCoreLog.h"

void IMCoreMessageProcessChainB::sendCoreMessage(const IMCoreMessagePtr& coreMessage,
                                                 IMCoreSuccessBlock success, IMCoreFailureBlock failure) {
  if (!coreMessage) return;
  {
    std::lock_guard lock(mutex_);
    callBackDictionary_[coreMessage->seq()] = CallBackBlock{std::move(success), std::move(failure)};
  }
  const auto previousPacket = coreMessage->packet;
  processSendCoreMessage(coreMessage);
  if (coreMessage->packet == previousPacket) {
    // No element turned it into a request, so no answer will ever come for it.
    std::lock_guard lock(mutex_);
    if (callBackDictionary_.erase(coreMessage->seq()) > 0)
      IM_CORE_LOG_DEBUG("core message {} of type {} is served by no element", coreMessage->seq(),
                        coreMessage->notifyType);
  }
}

void IMCoreMessageProcessChainB::cancelSendCoreMessage(const IMCoreMessagePtr& coreMessage) {
  if (!coreMessage || !coreMessage->packet) return;
  const auto packet = coreMessage->packet;
  if (!packet->timeOutEnable) {
    std::lock_guard lock(mutex_);
    callBackDictionary_.erase(coreMessage->seq());
  }
  processCancelSendPacket(packet);
}

void IMCoreMessageProcessChainB::processReceivedCoreMessage(const IMCoreMessagePtr& coreMessage,
                                                            const plat::Error& error) {
  if (!coreMessage) return;
  CallBackBlock callBack;
  {
    std::lock_guard lock(mutex_);
    auto node = callBackDictionary_.extract(coreMessage->seq());
    if (!node) return;
    callBack = std::move(node.mapped());
  }
  if (error)
    callBack.executeFailureBlock(error);
  else
    callBack.executeSuccessBlock(coreMessage);
}

std::size_t IMCoreMessageProcessChainB::callBackCount() const {
  std::lock_guard lock(mutex_);
  return callBackDictionary_.size();
}
