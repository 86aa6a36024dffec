#pragma once
// The user's one outgoing-message worker. Messages are kept in the order they were sent, across
// all conversations: each one's attachments are uploaded to the content service, the message is
// written back once its content names the uploaded files, and only then handed to the core-
// message handle. Text waits its turn too, so it never overtakes an earlier picture.
//
// Uploads are tried twice while the network is reachable; a message that fails both times is
// marked failed (status 3, written and reported on the main queue) and the next one moves. While the network
// is not reachable the head message waits, unchanged, until reachability returns or another message is sent.
// A message without an upload rule fails at once rather than holding back the rest, and a withdrawn message
// (deleted by the user) is dropped without being sent.
//
// All work runs on the serial queue "im_global_upload_queue"; sendMessage, withdraw and the
// reachability notice may be called from any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "platform/dispatch/DispatchQueue.h"

class ConversationCoreMessageHandle;
class IMMessageDB;
class IMMessageDispatcher;
class IMSConversation;

class IMSMessageUploadQueue : public std::enable_shared_from_this<IMSMessageUploadQueue> {
 public:
  static constexpr const char* kQueueLabel = "im_global_upload_queue";
  static constexpr int kAttempts = 2;

  using UploadBlock = std::function<bool()>;
  using ConversationLookup =
      std::function<std::shared_ptr<IMSConversation>(const std::string& conversationId)>;

  // A queue registered for the reachability notices.
  static std::shared_ptr<IMSMessageUploadQueue> create();
  ~IMSMessageUploadQueue();
  IMSMessageUploadQueue(const IMSMessageUploadQueue&) = delete;
  IMSMessageUploadQueue& operator=(const IMSMessageUploadQueue&) = delete;

  // Wiring, set once right after creation.
  std::shared_ptr<ConversationCoreMessageHandle> messageHandle;
  std::weak_ptr<IMMessageDispatcher> dispatcher;
  std::shared_ptr<IMMessageDB> db;
  // Where the content sessions an upload obtained are handed back for the next messages.
  ConversationLookup conversationLookup;

  const plat::DispatchQueuePtr& uploadQueue() const { return uploadQueue_; }

  void sendMessage(const IMSMessage::Ptr& message);
  // Takes a message out that has not been handed on yet; one being uploaded is dropped once its
  // upload ends.
  void withdraw(const IMSMessage::Ptr& message);
  void withdrawConversation(const std::string& conversationId);
  // The pending messages, oldest first.
  std::vector<IMSMessage::Ptr> uploadCache() const;

  // Worker-queue operations.
  void flushUploadCache();
  void uploadMessage(const IMSMessage::Ptr& message, const UploadBlock& uploadBlock);
  void removeMessage(const IMSMessage::Ptr& message);
  void reachabilityChanged(int status);

  // The upload step of a message's type; nothing for a type without a rule.
  static UploadBlock uploadStepFor(const IMSMessage::Ptr& message);

 private:
  IMSMessageUploadQueue();
  void scheduleFlush();
  void fail(const IMSMessage::Ptr& message);
  bool takeWithdrawn(const IMSMessage::Ptr& message);

  const plat::DispatchQueuePtr uploadQueue_;
  mutable std::mutex mutex_;
  std::vector<IMSMessage::Ptr> uploadCache_;
  std::set<const IMSMessage*> withdrawn_;
  IMSMessage::Ptr working_;
};
