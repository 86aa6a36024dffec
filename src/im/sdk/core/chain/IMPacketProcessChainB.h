#pragma once
// One element of a user's packet-processing chain. The chain runs from the socket client at the
// bottom up to the core-message process element at the top. Core messages and out packets
// travel down (towards the socket, through the previous element), received packets, answers
// and the loss of the connection travel up (through the next element). Every element sees
// everything that passes it and acts on what it recognises; the chain passes everything on.
//
// An element holds the one above it strongly and the one below weakly, so the socket client at
// the bottom owns the chain. Every operation runs on the context's service queue.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "im/sdk/core/chain/IMCoreContext.h"
#include "im/sdk/core/chain/IMCoreMessage.h"
#include "platform/base/Error.h"

class IMOutPacketProtobuf;
class IMProtobufReceivedPacket;

// What an arrived conversation message carries up to the core observers. The message id is the
// client's local id (the server's conversation message id × 1000).
struct IMArrivedConversationMessage {
  std::string conversationId;
  std::string conversationType;  // in decimal
  std::uint64_t senderId = 0;
  std::uint64_t msgId = 0;
  std::uint64_t msgTime = 0;
  std::string content;  // the bytes as received
  std::uint64_t inboxMsgId = 0;
  bool isRead = false;
  bool isListen = false;
  bool isAck = false;
};

class IMPacketProcessChainB : public std::enable_shared_from_this<IMPacketProcessChainB> {
 public:
  // Makes an element and stacks it on `previous` (none for the bottom): it becomes the element
  // above `previous`.
  template <class Element, class... Args>
  static std::shared_ptr<Element> create(const std::shared_ptr<IMPacketProcessChainB>& previous,
                                         std::shared_ptr<IMCoreContext> context, Args&&... args) {
    auto element = std::make_shared<Element>(std::move(context), std::forward<Args>(args)...);
    element->attachTo(previous);
    return element;
  }

  explicit IMPacketProcessChainB(std::shared_ptr<IMCoreContext> context);
  IMPacketProcessChainB(const IMPacketProcessChainB&) = delete;
  IMPacketProcessChainB& operator=(const IMPacketProcessChainB&) = delete;
  virtual ~IMPacketProcessChainB();

  const std::shared_ptr<IMPacketProcessChainB>& nextProcessor() const { return nextProcessor_; }
  std::shared_ptr<IMPacketProcessChainB> previousProcessor() const { return previousProcessor_.lock(); }
  const std::shared_ptr<IMCoreContext>& context() const { return context_; }

  // Up: handleDidDisconnectToHost here, then the element above.
  virtual void processDidDisconnectToHost();
  virtual void handleDidDisconnectToHost() {}
  // Down: handleSendCoreMessage here, then the element below; the message stops at the bottom.
  virtual void processSendCoreMessage(const IMCoreMessagePtr& coreMessage);
  virtual void handleSendCoreMessage(const IMCoreMessagePtr& /*coreMessage*/) {}
  // Up: an answered (or failed, with a non-empty error) core message on its way to the top.
  virtual void processReceivedCoreMessage(const IMCoreMessagePtr& coreMessage, const plat::Error& error);
  // Down: to the element below.
  virtual void processSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet);
  // Starts a packet's way down from this element's own level.
  virtual void handleSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet);
  // Up: handleReceivedPacket here, then the element above.
  virtual void processReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& packet);
  virtual void handleReceivedPacket(const std::shared_ptr<IMProtobufReceivedPacket>& /*packet*/) {}
  // Down: to the element below.
  virtual void processCancelSendPacket(const std::shared_ptr<IMOutPacketProtobuf>& packet);

 protected:
  // Runs once the element is linked into the chain; from here on it may hand out weak
  // references to itself.
  virtual void didAttach() {}

  // Builders of the core messages that carry what arrived; posted ones go to the context's
  // dispatcher.
  // Notify type 1, with the sent-by-this-client flag.
  void postConversationMsg(const IMArrivedConversationMessage& message, bool isSendByMySelf);
  // Notify type 1, not posted, with the recall flag (a batch entry or a fetched message).
  static IMCoreMessagePtr buildCoreMessage(const IMArrivedConversationMessage& message, bool isRecall);
  // Notify type 11 with the built messages, the remain count and the highest inbox id.
  void postBatchMessage(const plat::Value& messages, std::uint32_t remain, std::uint64_t maxInboxId);
  // Notify type 6: another device read the conversation up to the server message id.
  void postConversationMsgRead(const std::string& conversationId, std::int64_t convMsgId);
  // Notify type 5.
  void postKickedOffline();
  void post(const IMCoreMessagePtr& coreMessage);

 private:
  void attachTo(const std::shared_ptr<IMPacketProcessChainB>& previous);

  std::shared_ptr<IMPacketProcessChainB> nextProcessor_;
  std::weak_ptr<IMPacketProcessChainB> previousProcessor_;
  std::shared_ptr<IMCoreContext> context_;
};
