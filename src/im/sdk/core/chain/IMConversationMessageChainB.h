#pragma once
// Speaks the conversation and inbox methods of the IM server. Down the chain it turns the
// conversation layer's core messages (acknowledge, send, mark read, read cursors, unread total,
// inbox fetch, recall, online state) into requests and keeps each core message in the context
// until its answer. Up the chain it turns the server's notices (one message, a batch, a read
// notice, kicked offline) into posted core messages, and answers into results or errors for the
// core message that asked.
//
// Local message ids are the server's conversation message ids × 1000 (the read notice hands the
// server id on as it is); times pass unchanged. A notice or batch entry whose addresses cannot
// be read is left out, and its inbox id is kept in the context so the next catch-up fetches it.
// An inbox fetch whose answer holds an unreadable entry fails with a decode error.

#include <memory>

#include "im/sdk/core/chain/IMPacketProcessChainB.h"

class IMPacketCommonRequest;
class IMPacketCommonResponse;

class IMConversationMessageChainB : public IMPacketProcessChainB {
 public:
  // Answer errors, by request kind, carry the server's error code.
  static constexpr const char* kConversationErrorDomain = "Conversation Message";
  static constexpr const char* kRecallErrorDomain = "Recall Message";
  static constexpr const char* kOnlineStateErrorDomain = "Online State Request";
  // An answer that arrived but could not be read.
  static constexpr const char* kDecodeErrorDomain = "im";
  static constexpr long long kDecodeErrorCode = 5002;

  using IMPacketProcessChainB::IMPacketProcessChainB;

  void handleSendCoreMessage(const IMCoreMessagePtr& coreMessage) override;
  void handleReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& packet) override;

 private:
  void sendRequest(const IMCoreMessagePtr& coreMessage, const std::shared_ptr<IMOutPacketProtobuf>& packet);

  void receiveInboxMessageArrived(const IMPacketCommonRequest& request);
  void receiveInboxMessageArrivedBatch(const IMPacketCommonRequest& request);
  void receiveConversationMessageRead(const IMPacketCommonRequest& request);
  void receiveResponse(const IMPacketCommonResponse& response);
};
