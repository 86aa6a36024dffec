#pragma once
// The top of the packet chain: where core messages sent by the SDK enter, and where answers end.
// It keeps each sender's callbacks under the core message's number until the answer (or the
// failure) comes back up, and runs exactly one of them, once. Entries never outlive their
// request: they go on answer, on failure, on cancellation of a held request, and at once for a
// core message that no element turned into a request.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>

#include "im/sdk/core/chain/IMCoreSender.h"
#include "im/sdk/core/chain/IMPacketProcessChainB.h"

// The callbacks of one sent core message; either may be absent.
struct CallBackBlock {
  IMCoreSuccessBlock successBlock;
  IMCoreFailureBlock failureBlock;

  void executeSuccessBlock(const IMCoreMessagePtr& coreMessage) const {
    if (successBlock) successBlock(coreMessage);
  }
  void executeFailureBlock(const plat::Error& error) const {
    if (failureBlock) failureBlock(error);
  }
};

class IMCoreMessageProcessChainB : public IMPacketProcessChainB {
 public:
  using IMPacketProcessChainB::IMPacketProcessChainB;

  // Keeps the callbacks (also when both are absent; a second send of the same core message
  // replaces them) and sends the core message down the chain.
  void sendCoreMessage(const IMCoreMessagePtr& coreMessage, IMCoreSuccessBlock success,
                       IMCoreFailureBlock failure);
  // Stops a held request from being sent again and forgets its callbacks: no answer can reach
  // the sender any more. A request that times out is left to complete or time out.
  void cancelSendCoreMessage(const IMCoreMessagePtr& coreMessage);

  // Runs the callbacks kept for the core message, the failure one when the error is set.
  void processReceivedCoreMessage(const IMCoreMessagePtr& coreMessage, const plat::Error& error) override;

  std::size_t callBackCount() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::int32_t, CallBackBlock> callBackDictionary_;
};
