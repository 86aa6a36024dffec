#pragma once
// One conversation of the signed-in user (with a person, a group, an official account or an
// agent): its identity, its local state (latest message, unread count, do-not-disturb, the
// screens' settings in `ext`) and the operations on it. Every event about its messages reaches
// its observers on the main queue. Created, filled and cached only by the conversation manager.
//
// Thread safety: the state is guarded by one lock, so screens (main thread), the sending queue
// and the IM queues may all call in. Database work runs outside the lock.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/core/manager/IMNotifyCenter.h"
#include "im/sdk/shared/IMSConversationObserver.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"

class ConversationCoreMessageHandle;
class IMConvMuteDB;
class IMConversationDirectory;
class IMMessageDB;
class IMMessageDispatcher;
class IMRecentMessageDB;
class IMSFile;
class IMSOnlineInfo;
class IMSLiveMessageCache;
class IMSMessageUploadQueue;
class ZXUHttpRequestOperationManager;
struct IMRecentConversationInfo;

// What a conversation works with: its manager's services and queues.
struct IMSConversationCollaborators {
  std::uint64_t myUid = 0;
  std::weak_ptr<IMMessageDispatcher> dispatcher;
  std::weak_ptr<IMSMessageUploadQueue> messageUploadQueue;
  std::shared_ptr<ZXUHttpRequestOperationManager> zxuSessionRequestManager;
  std::shared_ptr<ZXUHttpRequestOperationManager> zxuShareSessionRequestManager;
  std::shared_ptr<IMMessageDB> db;
  std::shared_ptr<IMRecentMessageDB> recentDB;
  std::shared_ptr<ConversationCoreMessageHandle> messageHandle;
  std::shared_ptr<IMConvMuteDB> muteDB;
  std::shared_ptr<IMConversationDirectory> directory;
};

class IMSConversation : public std::enable_shared_from_this<IMSConversation> {
 public:
  using Messages = std::vector<IMSMessage::Ptr>;
  // How a received message reached the client (see IMServiceLayer::Delivery).
  enum class Delivery { Single, Batch, Inbox };

  explicit IMSConversation(std::string conversationID);
  ~IMSConversation();
  IMSConversation(const IMSConversation&) = delete;
  IMSConversation& operator=(const IMSConversation&) = delete;

  // The conversation a recent-table row stands for (the inverse of recentInfo()), with the row's
  // values moved in.
  static std::shared_ptr<IMSConversation> withRecentInfo(IMRecentConversationInfo info);
  // The conversations of every recent-table row, in the table's order, as the conversation
  // layer loads them at sign-in: no row is held longer than it takes to build its conversation.
  static std::vector<std::shared_ptr<IMSConversation>> fromRecentRows(IMRecentMessageDB& rows);

  // "%@_%llu" of the message's conversation id and row id.
  static std::string messageKeyOf(const IMSMessage& message);

  // Identity.
  const std::string& conversationID() const { return conversationID_; }
  std::int64_t entityGroupType() const;
  void setEntityGroupType(std::int64_t type);
  std::uint64_t groupId() const;
  void setGroupId(std::uint64_t groupId);
  std::shared_ptr<IMSURI> contactURI() const;
  void setContactURI(std::shared_ptr<IMSURI> uri);
  std::string contactName() const;
  void setContactName(std::string name);

  // Local state.
  IMSMessage::Ptr latestMessage() const;
  void setLatestMessage(IMSMessage::Ptr message);
  std::uint16_t unreadMessageAmount() const;
  void setUnreadMessageAmount(std::uint16_t amount);
  bool isMuteNotification() const;
  void setIsMuteNotification(bool mute);
  std::optional<plat::Value> ext() const;
  void setExt(std::optional<plat::Value> ext);
  std::optional<plat::Value> authSessionDic() const;
  void setAuthSessionDic(std::optional<plat::Value> session);
  std::optional<plat::Value> authGroupSessionDic() const;
  void setAuthGroupSessionDic(std::optional<plat::Value> session);
  // Made when first asked for: most conversations are only listed, with no message in flight.
  std::shared_ptr<IMSLiveMessageCache> messageDbIdCache() const;

  // Collaborators, set by the manager while filling; every conversation of one manager shares
  // one set.
  using Collaborators = IMSConversationCollaborators;
  void setCollaborators(Collaborators collaborators);
  void setCollaborators(std::shared_ptr<const Collaborators> collaborators);

  // Sending.
  void sendMessage(const IMSMessage::Ptr& message);
  [[nodiscard]] bool syncSaveMessage(const IMSMessage::Ptr& message);
  [[nodiscard]] bool saveMessageToDb(const IMSMessage::Ptr& message);
  void dispatchToUploadQueue(const IMSMessage::Ptr& message);
  // The row id of a line to send that the store refused: one no stored row has, distinct for each
  // such line, so that the chat shows each as its own failed line until it is resent.
  static std::uint64_t unstoredRowId();

  // Stored messages, newest first; a message with an operation in flight is the live object.
  [[nodiscard]] bool deleteMessage(const IMSMessage::Ptr& message);
  [[nodiscard]] bool deleteAllMessages();
  Messages getMessagesBefore(const IMSMessage::Ptr& message, std::uint32_t count);
  Messages getMessagesFrom(const IMSMessage::Ptr& from, const IMSMessage::Ptr& to);
  Messages getAllPictureMessage();
  std::uint16_t getUnreadMessageAmount();
  IMSMessage::Ptr getLatestMessage();
  IMSMessage::Ptr getEarliestUnreadMessage();
  [[nodiscard]] bool updateMessage(const IMSMessage::Ptr& message);
  void triggerDeleteMessage(const IMSMessage::Ptr& message);

  // Read state.
  void updateReadCursor(std::uint64_t cursor);
  [[nodiscard]] bool setMessageRead(const IMSMessage::Ptr& message);
  [[nodiscard]] bool setAllMessagesRead();
  [[nodiscard]] bool setAllMessagesReadToDB();
  void setAllMessagesReadWithoutAck();

  // Server requests; the blocks run on the main queue (the mute blocks on any queue).
  void setMuteNotification(bool mute, std::function<void(const plat::Value&)> success,
                           std::function<void(const plat::Error&)> failure);
  void recallMessage(const IMSMessage::Ptr& message, std::function<void()> success,
                     std::function<void()> failure);
  void getOnlineInfo(
      const std::vector<std::string>& uids,
      std::function<void(const std::map<std::string, std::shared_ptr<IMSOnlineInfo>>&)> success,
      std::function<void(const plat::Error&)> failure);

  void addConversationObserver(const std::shared_ptr<IMSConversationObserver>& observer);
  void removeConversationObserver(const IMSConversationObserver* observer);

  // Partner and entity lookups through the contact facades.
  std::shared_ptr<IMSURI> getChatterURI();
  std::optional<plat::Value> getEntityGroup();

  // Applying received messages and fanning events out.
  void updateConversation(const IMSMessage::Ptr& message);
  void updateLatestMessage(const IMSMessage::Ptr& message);
  // Prepares a received message (contact, key, live cache, download context) and applies it:
  // the whole delivery for Single and Batch, only the state for Inbox.
  void deliverReceived(const IMSMessage::Ptr& message, Delivery delivery);
  void postMessageSend(const IMSMessage::Ptr& message);
  void postMessageReceive(const IMSMessage::Ptr& message);
  void postMessageRead(const IMSMessage::Ptr& message);
  void postFileStatusChange(const std::shared_ptr<IMSFile>& file, const IMSMessage::Ptr& ownerMessage);
  void postRecallMessage(const IMSMessage::Ptr& message);
  void postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>& conversation);

  // The recent-conversation row this conversation stands for.
  IMRecentConversationInfo recentInfo() const;

 private:
  Collaborators collaborators() const;
  void adopt(const IMSMessage::Ptr& message);
  Messages withLiveObjects(Messages messages);
  std::uint32_t tableType() const;

  // The cache when one was made, else nothing (nothing in it to look up or let go).
  std::shared_ptr<IMSLiveMessageCache> existingCache() const;

  const std::string conversationID_;
  IMNotifyCenter<IMSConversationObserver> notifyCenter_;

  mutable std::recursive_mutex mutex_;
  mutable std::shared_ptr<IMSLiveMessageCache> messageDbIdCache_;
  std::shared_ptr<const Collaborators> collaborators_;
  std::int64_t entityGroupType_ = 0;
  std::uint64_t groupId_ = 0;
  std::shared_ptr<IMSURI> contactURI_;
  std::string contactName_;
  IMSMessage::Ptr latestMessage_;
  std::uint16_t unreadMessageAmount_ = 0;
  bool isMuteNotification_ = false;
  std::optional<plat::Value> ext_ = IMSMessage::emptyDictionary();
  // Made when a session is first set: most conversations never transfer a file.
  struct Sessions {
    std::optional<plat::Value> conversation;
    std::optional<plat::Value> group;
  };
  std::unique_ptr<Sessions> sessions_;
};
