#pragma once
// Where the IM core and the conversation layer hand finished events: connection status, being
// signed out by another device, and messages sent, received, fetched, read or recalled. The
// user's service manager implements it: it updates the conversations and tells the observers on
// the main queue. Callable from the IM queues.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Error.h"

class IMSConversation;
class IMSFile;
class IMSMessage;

class IMMessageDispatcher {
 public:
  using Message = std::shared_ptr<IMSMessage>;
  using Messages = std::vector<std::shared_ptr<IMSMessage>>;

  virtual ~IMMessageDispatcher() = default;

  // 1 connected and caught up, 2 connecting, 3 disconnected, 4 connected and still receiving
  // offline messages.
  virtual void postConnectionStatusChange(std::int64_t status) = 0;
  virtual void postForceOffLine() = 0;
  // The connection failed for a reason the user should hear of (the server would only go on in
  // the clear while encryption is configured).
  virtual void postConnectionError(const plat::Error& /*error*/) {}
  virtual void postMessageSend(const Message& message) = 0;
  virtual void postMessageReceive(const Message& message) = 0;
  virtual void postBatchMessageReceive(const Messages& messages, std::int32_t remain) = 0;
  virtual void postInboxMessageReceive(const Messages& messages, std::int32_t remain) = 0;
  virtual void postFileStatusChange(const std::shared_ptr<IMSFile>& file, const Message& ownerMessage) = 0;
  virtual void postConversationMessageRead(const std::string& conversationId) = 0;
  virtual void postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>& conversation) = 0;
  virtual void postRecallMessage(const Message& message) = 0;
};
