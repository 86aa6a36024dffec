#pragma once
// The observer protocol of conversations: what an observer hears about messages, read marks,
// unread counts and attachments. Every operation is optional; an observer overrides the ones it
// wants. Called on the main queue.

#include <cstdint>
#include <memory>
#include <vector>

class IMSConversation;
class IMSFile;
class IMSMessage;

class IMSConversationObserver {
 public:
  using Message = std::shared_ptr<IMSMessage>;
  using Messages = std::vector<std::shared_ptr<IMSMessage>>;

  virtual ~IMSConversationObserver() = default;

  virtual void onMessageSend(const Message& /*message*/) {}
  virtual void onMessageReceived(const Message& /*message*/) {}
  // A batch of newest messages pushed after sign-in; `remain` batches are still to come.
  virtual void onBatchMessageReceived(const Messages& /*messages*/, std::int32_t /*remain*/) {}
  // Messages fetched by the inbox catch-up; `remain` is 1 while fetches are outstanding, then 0.
  virtual void onInboxMessageReceived(const Messages& /*messages*/, std::int32_t /*remain*/) {}
  virtual void onMessageRead(const Message& /*message*/) {}
  virtual void onMessageFileTransmitStatusChanged(const Message& /*message*/,
                                                  const std::shared_ptr<IMSFile>& /*file*/) {}
  virtual void onUnreadAmountChange(const std::shared_ptr<IMSConversation>& /*conversation*/) {}
  virtual void onRecallMessage(const Message& /*message*/) {}
};
