/*
 * Holds the live state of one conversation (latest message, unread count, mute flag, contact and
 * group facts) and keeps it in step with the stored messages and the observers. A sent message is
 * stamped, stored if its type needs a row, then handed to the upload queue or the message handle.
 * A received one gets its key and sessions, is applied to the state and, unless it came from the
 * inbox, is passed to the observers. One mutex guards the state; the accessors and collaborators()
 * take it themselves, so code that already holds it works on the fields directly.
 */
#include "im/sdk/conversation/service/IMSConversation.h"

#include <atomic>

#include <limits>

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSLiveMessageCache.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"
#include "im/sdk/conversation/service/IMSMessageUploadQueue.h"
#include "im/sdk/conversation/service/IMSOnlineInfo.h"
#include "im/sdk/core/manager/ServerTime.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/db/IMConvMuteDB.h"
#include "im/sdk/db/IMMessageDB.h"
#include "im/sdk/db/IMRecentConversationInfo.h"
#include "im/sdk/db/IMRecentDao.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "im/sdk/shared/IMMessageDispatcher.h"

namespace {

constexpr const char* kShakeWindow = "SHAKE_WINDOW";
constexpr std::int64_t kNoDisturbChangeNotice = 41;

// The one custom type that syncSaveMessage stores and updateLatestMessage accepts as the latest
// message; other custom messages pass through without either.
bool isShake(const IMSMessage& message) {
  const auto* custom = dynamic_cast<const IMSCustomMessage*>(&message);
  return custom && custom->customType == std::string(kShakeWindow);
}

bool isAttachmentType(std::int64_t type) {
  switch (type) {
    case IMSMessageTypeAudio:
    case IMSMessageTypeFile:
    case IMSMessageTypePicture:
    case IMSMessageTypeVideo:
    case IMSMessageTypeRich:
    case IMSMessageTypeFolder:
    case IMSMessageTypeLink:
      return true;
    default:
      return false;
  }
}

}  // namespace

IMSConversation::IMSConversation(std::string conversationID) : conversationID_(std::move(conversationID)) {}

IMSConversation::~IMSConversation() {
  if (messageDbIdCache_) messageDbIdCache_->removeAllObjects();
}

std::shared_ptr<IMSLiveMessageCache> IMSConversation::messageDbIdCache() const {
  std::lock_guard lock(mutex_);
  if (!messageDbIdCache_) messageDbIdCache_ = std::make_shared<IMSLiveMessageCache>();
  return messageDbIdCache_;
}

// Null when no cache was ever made. Deletion uses this, so that removing a key does not create a
// cache just to find it empty.
std::shared_ptr<IMSLiveMessageCache> IMSConversation::existingCache() const {
  std::lock_guard lock(mutex_);
  return messageDbIdCache_;
}

// Row 7 of conversation c1 gives "c1_7".
std::string IMSConversation::messageKeyOf(const IMSMessage& message) {
  return message.conversationId + "_" + std::to_string(message.dbId);
}

// The getter returns a copy taken under the lock and the setter replaces the value under it, so a
// read followed by a write is not one atomic step. The unread count is therefore stepped up and
// down on the field itself, inside a single lock.
#define IMS_GUARDED(Type, getter, setter, field) \
  Type IMSConversation::getter() const {         \
    std::lock_guard lock(mutex_);                \
    return field;                                \
  }                                              \
  void IMSConversation::setter(Type value) {     \
    std::lock_guard lock(mutex_);                \
    field = std::move(value);                    \
  }

IMS_GUARDED(std::int64_t, entityGroupType, setEntityGroupType, entityGroupType_)
IMS_GUARDED(std::uint64_t, groupId, setGroupId, groupId_)
IMS_GUARDED(std::shared_ptr<IMSURI>, contactURI, setContactURI, contactURI_)
IMS_GUARDED(std::string, contactName, setContactName, contactName_)
IMS_GUARDED(IMSMessage::Ptr, latestMessage, setLatestMessage, latestMessage_)
IMS_GUARDED(std::uint16_t, unreadMessageAmount, setUnreadMessageAmount, unreadMessageAmount_)
IMS_GUARDED(bool, isMuteNotification, setIsMuteNotification, isMuteNotification_)
IMS_GUARDED(std::optional<plat::Value>, ext, setExt, ext_)

#define IMS_SESSION(getter, setter, field)                         \
  std::optional<plat::Value> IMSConversation::getter() const {     \
    std::lock_guard lock(mutex_);                                  \
    return sessions_ ? sessions_->field : std::nullopt;            \
  }                                                                \
  void IMSConversation::setter(std::optional<plat::Value> value) { \
    std::lock_guard lock(mutex_);                                  \
    if (!sessions_) {                                              \
      if (!value) return;                                          \
      sessions_ = std::make_unique<Sessions>();                    \
    }                                                              \
    sessions_->field = std::move(value);                           \
  }

IMS_SESSION(authSessionDic, setAuthSessionDic, conversation)
IMS_SESSION(authGroupSessionDic, setAuthGroupSessionDic, group)

#undef IMS_SESSION

#undef IMS_GUARDED

IMSConversation::Collaborators IMSConversation::collaborators() const {
  // A copy is returned, or an empty set when none was given, so callers test the single pointers
  // and can use them without holding the lock.
  std::lock_guard lock(mutex_);
  return collaborators_ ? *collaborators_ : Collaborators{};
}

void IMSConversation::setCollaborators(Collaborators collaborators) {
  setCollaborators(std::make_shared<const Collaborators>(std::move(collaborators)));
}

void IMSConversation::setCollaborators(std::shared_ptr<const Collaborators> collaborators) {
  std::lock_guard lock(mutex_);
  collaborators_ = std::move(collaborators);
}

std::shared_ptr<IMSConversation> IMSConversation::withRecentInfo(IMRecentConversationInfo info) {
  // Nobody else sees the conversation yet: its state is set without the lock.
  auto conversation = std::make_shared<IMSConversation>(std::move(info.conversationID));
  conversation->entityGroupType_ = info.entityGroupType;
  conversation->groupId_ = info.groupId;
  conversation->contactURI_ = std::move(info.contactURI);
  conversation->contactName_ = std::move(info.contactName);
  conversation->unreadMessageAmount_ = info.unreadMessageAmount;
  conversation->ext_ = std::move(info.ext);
  conversation->latestMessage_ = std::move(info.latestMessage);
  return conversation;
}

std::vector<std::shared_ptr<IMSConversation>> IMSConversation::fromRecentRows(IMRecentMessageDB& rows) {
  std::vector<std::shared_ptr<IMSConversation>> conversations;
  rows.eachRecentConversationInfo(
      [&](IMRecentConversationInfo& row) { conversations.push_back(withRecentInfo(std::move(row))); });
  return conversations;
}

std::uint32_t IMSConversation::tableType() const {
  return static_cast<std::uint32_t>(entityGroupType());
}

// The fields are copied under one lock, so the row agrees with itself: the unread count and the
// latest message belong to the same moment. The mute flag is not part of it.
IMRecentConversationInfo IMSConversation::recentInfo() const {
  std::lock_guard lock(mutex_);
  IMRecentConversationInfo info;
  info.conversationID = conversationID_;
  info.entityGroupType = entityGroupType_;
  info.groupId = groupId_;
  info.contactURI = contactURI_;
  info.contactName = contactName_;
  info.unreadMessageAmount = unreadMessageAmount_;
  info.ext = ext_;
  info.latestMessage = latestMessage_;
  return info;
}

// Sending -------------------------------------------------------------------------------------

void IMSConversation::sendMessage(const IMSMessage::Ptr& message) {
  // Storing comes first: a message whose store failed is never uploaded, while one that needs no
  // row still gets true and is sent.
  if (syncSaveMessage(message)) dispatchToUploadQueue(message);
}

bool IMSConversation::syncSaveMessage(const IMSMessage::Ptr& message) {
  if (!message) return false;
  const auto c = collaborators();
  message->sender = IMSURI::initWithStringUid(std::to_string(c.myUid));
  // The user's own message is never unread: stored unread, it would count in every recount of
  // the table (the recent row, the read cursors, the next sign-in).
  message->isRead = true;
  // The clock reading fills the upper 32 bits and leaves the lower 32 free for ordering. A reading
  // of 5 gives 21474836480; if the latest message already has that time, the new line becomes
  // 21474836481 and still sorts after it.
  message->time = ServerTime::time() << 32;
  {
    // A line sent now comes after every line the conversation shows, whatever either clock said
    // when those were stamped.
    std::lock_guard lock(mutex_);
    if (latestMessage_ && message->time <= latestMessage_->time) message->time = latestMessage_->time + 1;
  }
  message->entityGroupType = entityGroupType();
  message->conversationId = conversationID_;
  // Files and folders also get the group session; audio, pictures, video, rich and link messages
  // get the conversation's session alone. Both are set before the message is stored and queued, so
  // the upload finds them in place.
  auto copySessions = [&](bool group) {
    message->transfer().dispatcher = c.dispatcher;
    message->transfer().zxuSessionRequestManager = c.zxuSessionRequestManager;
    message->transfer().authSessionDic = authSessionDic();
    if (group) {
      message->transfer().zxuShareSessionRequestManager = c.zxuShareSessionRequestManager;
      message->transfer().authGroupSessionDic = authGroupSessionDic();
    }
  };
  switch (message->messageType) {
    case IMSMessageTypeText:
    case IMSMessageTypeBox:
      return saveMessageToDb(message);
    case IMSMessageTypeAudio:
      message->ext.set("isPlayed", true);
      copySessions(false);
      return saveMessageToDb(message);
    case IMSMessageTypePicture:
    case IMSMessageTypeVideo:
    case IMSMessageTypeRich:
    case IMSMessageTypeLink:
      copySessions(false);
      return saveMessageToDb(message);
    case IMSMessageTypeFile:
    case IMSMessageTypeFolder:
      copySessions(true);
      return saveMessageToDb(message);
    case IMSMessageTypeCustom:
      // A shake is kept as a line in the history. Other custom messages and events return true
      // without a row, a key or a sending status, and go straight to the message handle.
      if (isShake(*message)) return saveMessageToDb(message);
      return true;
    case IMSMessageTypeEvent:
      return true;
    default:
      return false;
  }
}

bool IMSConversation::saveMessageToDb(const IMSMessage::Ptr& message) {
  const auto c = collaborators();
  message->status = IMSMessageStatusSending;
  if (!c.db || !c.db->conv_addMessage(*message, recentInfo())) {
    IM_CORE_LOG_ERROR("storing the message to send failed conv:{}", conversationID_);
    // The person's line is not lost: it shows as failed, with its resend, as a line the network
    // refused does. It has no row, so it gets a row id no stored row can have; resending stores
    // it again.
    message->dbId = unstoredRowId();
    message->status = IMSMessageStatusFailed;
    adopt(message);
    if (auto dispatcher = c.dispatcher.lock()) dispatcher->postMessageSend(message);
    return false;
  }
  // Only now is the row id settled, so the key can be built. Caching the object under that key
  // lets later reads of the history return this same object with its live status, not a second
  // copy of the row.
  adopt(message);
  messageDbIdCache()->setObject(message, message->messageKey);
  if (auto dispatcher = c.dispatcher.lock()) dispatcher->postMessageSend(message);
  return true;
}

// The counter is shared by all conversations in the process and is atomic, so no two failed lines
// get the same number: the first is 9223372036854775808, the next 9223372036854775809.
std::uint64_t IMSConversation::unstoredRowId() {
  // Stored row ids are positive 64-bit integers: from 2^63 up none is ever stored.
  static std::atomic<std::uint64_t> next{std::uint64_t{1} << 63};
  return next++;
}

void IMSConversation::dispatchToUploadQueue(const IMSMessage::Ptr& message) {
  const auto c = collaborators();
  if (message->messageType == IMSMessageTypeCustom || message->messageType == IMSMessageTypeEvent) {
    if (c.messageHandle) c.messageHandle->sendConversationMessage(message);
    return;
  }
  if (auto queue = c.messageUploadQueue.lock()) queue->sendMessage(message);
}

// The key is computed from dbId at this moment and does not follow later changes, so dbId must be
// final first; the failed-store path sets its own row id before this call.
void IMSConversation::adopt(const IMSMessage::Ptr& message) {
  message->messageKey = messageKeyOf(*message);
  message->transfer().messageDbIdCache = messageDbIdCache();
  message->transfer().dispatcher = collaborators().dispatcher;
}

// Stored messages -----------------------------------------------------------------------------

IMSConversation::Messages IMSConversation::withLiveObjects(Messages messages) {
  const auto cache = messageDbIdCache();
  for (auto& message : messages) {
    if (!message) continue;
    // The key must be set before the lookup. When an object for the row is already live, the
    // caller gets that one, so a message being sent and the one on screen share one status; the
    // fresh copy is dropped.
    adopt(message);
    if (auto live = cache->objectForKey(message->messageKey)) message = live;
  }
  return messages;
}

bool IMSConversation::deleteMessage(const IMSMessage::Ptr& message) {
  if (!message) return false;
  const auto c = collaborators();
  // Deleting an unread message takes it off the count, which stops at zero instead of wrapping to
  // 65535.
  if (!message->isRead) {
    std::lock_guard lock(mutex_);
    if (unreadMessageAmount_ > 0) --unreadMessageAmount_;
  }
  if (c.messageHandle) c.messageHandle->cancelSendMessage(message);
  const bool deleted = c.db && c.db->conv_deleteMessage(*message);
  if (deleted) {
    triggerDeleteMessage(message);
    if (const auto cache = existingCache()) cache->removeObjectForKey(messageKeyOf(*message));
  }
  return deleted;
}

// Call it after the row is deleted. It acts only when the deleted message was the latest one:
// getLatestMessage then reads the newest remaining row and makes it the latest. If none is left,
// the recent row goes as well.
void IMSConversation::triggerDeleteMessage(const IMSMessage::Ptr& message) {
  auto latest = latestMessage();
  if (!latest || !message || !latest->isEqual(*message)) return;
  if (!getLatestMessage()) {
    if (auto recent = collaborators().recentDB)
      ZXU_LOG_IF_NOT_WRITTEN(recent->removeRecentConversationInfo(recentInfo()),
                             "the row comes back at the next start");
  }
}

bool IMSConversation::deleteAllMessages() {
  const auto c = collaborators();
  if (c.messageHandle) c.messageHandle->cancelSendMessageFor(conversationID_);
  const bool deleted = c.db && c.db->conv_deleteAllMessage(conversationID_, tableType());
  // The latest message and the count are cleared only once the rows are gone, so a failed delete
  // leaves the state matching the table.
  if (deleted) {
    std::lock_guard lock(mutex_);
    latestMessage_ = nullptr;
    unreadMessageAmount_ = 0;
  }
  return deleted;
}

// A null message asks for the newest page. Passing the oldest message already shown fetches the
// page before it, with rows swapped for their live objects where there are any.
IMSConversation::Messages IMSConversation::getMessagesBefore(const IMSMessage::Ptr& message,
                                                             std::uint32_t count) {
  const auto c = collaborators();
  if (!c.db) return {};
  const auto limit = static_cast<std::uint16_t>(count);
  return withLiveObjects(message ? c.db->conv_getMessageEarlierThan(*message, limit)
                                 : c.db->conv_getLatestCountMessage(conversationID_, limit, tableType()));
}

IMSConversation::Messages IMSConversation::getMessagesFrom(const IMSMessage::Ptr& from,
                                                           const IMSMessage::Ptr& to) {
  const auto c = collaborators();
  if (!c.db || !from || !to) return {};
  return withLiveObjects(c.db->conv_getMessagesFrom(*from, *to));
}

IMSConversation::Messages IMSConversation::getAllPictureMessage() {
  const auto c = collaborators();
  if (!c.db) return {};
  return withLiveObjects(c.db->conv_getAllPictureMessage(conversationID_, tableType()));
}

// Recounts in the database and overwrites the cached count, whereas unreadMessageAmount() just
// returns the cached value. Without a database the count becomes 0.
std::uint16_t IMSConversation::getUnreadMessageAmount() {
  const auto c = collaborators();
  const std::uint16_t amount = c.db ? c.db->conv_getUnreadMessageAmount(conversationID_, tableType()) : 0;
  setUnreadMessageAmount(amount);
  return amount;
}

// Rereads the table and replaces the cached latest message, with null too when nothing is stored;
// triggerDeleteMessage relies on that.
IMSMessage::Ptr IMSConversation::getLatestMessage() {
  const auto c = collaborators();
  auto latest = c.db ? c.db->conv_getLatestMessage(conversationID_, tableType()) : nullptr;
  setLatestMessage(latest);
  return latest;
}

IMSMessage::Ptr IMSConversation::getEarliestUnreadMessage() {
  const auto c = collaborators();
  return c.db ? c.db->conv_getEarliesttUnreadMessage(conversationID_, tableType()) : nullptr;
}

bool IMSConversation::updateMessage(const IMSMessage::Ptr& message) {
  const auto c = collaborators();
  return message && c.db && c.db->conv_updateMessage(*message);
}

// Read state ----------------------------------------------------------------------------------

bool IMSConversation::setMessageRead(const IMSMessage::Ptr& message) {
  if (!message) return false;
  // A second call for the same message stops here, so it neither lowers the count twice nor sends
  // a second read mark.
  if (message->isRead) return true;
  const auto c = collaborators();
  {
    std::lock_guard lock(mutex_);
    if (unreadMessageAmount_ > 0) --unreadMessageAmount_;
  }
  message->isRead = true;
  message->entityGroupType = entityGroupType();
  if (c.messageHandle) c.messageHandle->readConversationMessage(message);
  return c.db && c.db->conv_updateReadMessage(conversationID_, tableType(), message->msgId);
}

bool IMSConversation::setAllMessagesRead() {
  const auto c = collaborators();
  setUnreadMessageAmount(0);
  // The newest unread message is fetched before the rows are marked, because afterwards the query
  // would find none; it is the one the server is told about. Nothing unread counts as success,
  // with no request and no write.
  auto newest = c.db ? c.db->conv_getMaxUnreadMessage(conversationID_, tableType()) : nullptr;
  if (!newest) return true;
  if (c.messageHandle) c.messageHandle->readConversationMessage(newest);
  return setAllMessagesReadToDB();
}

bool IMSConversation::setAllMessagesReadToDB() {
  const auto c = collaborators();
  return c.db && c.db->conv_setAllMessagesRead(conversationID_, tableType());
}

// Marks the cached state and the table but leaves the message handle out, so the server hears
// nothing from here. The block closes before the write because setAllMessagesReadToDB takes the
// lock itself, through collaborators().
void IMSConversation::setAllMessagesReadWithoutAck() {
  {
    std::lock_guard lock(mutex_);
    unreadMessageAmount_ = 0;
    if (latestMessage_) latestMessage_->isRead = true;
  }
  ZXU_LOG_IF_NOT_WRITTEN(setAllMessagesReadToDB(),
                         "the stored messages read as unread until the next read mark");
}

// The database call is the one setMessageRead gives a msgId, so the cursor is multiplied by 1000
// to match: 1700 becomes 1700000. The table is then recounted, and the change is announced only if
// the count differs from the one held before.
void IMSConversation::updateReadCursor(std::uint64_t cursor) {
  const auto c = collaborators();
  const std::uint16_t before = unreadMessageAmount();
  if (!c.db || !c.db->conv_updateReadMessage(conversationID_, tableType(), cursor * 1000)) return;
  if (getUnreadMessageAmount() != before)
    if (auto dispatcher = c.dispatcher.lock()) dispatcher->postMessageUnreadAmountChange(shared_from_this());
}

// Server requests -----------------------------------------------------------------------------

void IMSConversation::setMuteNotification(bool mute, std::function<void(const plat::Value&)> success,
                                          std::function<void(const plat::Error&)> failure) {
  // This refusal and the next call failure before the method returns, so a caller must not hold a
  // lock that its failure handler also takes.
  if (conversationID_.empty()) {
    if (failure) failure(plat::Error("im", 400, plat::Value::dictionary({{"error", "no conversition id "}})));
    return;
  }
  const auto c = collaborators();
  if (!c.directory) {
    if (failure) failure(plat::Error("im", 501, plat::Value::dictionary({{"error", "no contact service"}})));
    return;
  }
  // The answer can come after the conversation is gone: the weak pointer then skips the local
  // update, while the caller's success still runs. Until the server has agreed, neither the mute
  // list nor the flag changes.
  std::weak_ptr<IMSConversation> weak = weak_from_this();
  c.directory->postNoDisturb(
      conversationID_, mute,
      [weak, mute, success](const plat::Value& answer) {
        IM_CORE_LOG_DEBUG("no-disturb answer {}", answer.description());
        if (auto self = weak.lock()) {
          if (auto mutes = self->collaborators().muteDB;
              mutes && !mutes->setNoDisturbSetting(self->conversationID_, mute))
            IM_CORE_LOG_ERROR("no-disturb setting of {} not written; it holds in memory until the next write",
                              self->conversationID_);
          self->setIsMuteNotification(mute);
        }
        if (success) success(answer);
      },
      [failure](const plat::Error& error) {
        if (failure) failure(error);
      });
}

void IMSConversation::recallMessage(const IMSMessage::Ptr& message, std::function<void()> success,
                                    std::function<void()> failure) {
  // Without a message handle the failure goes through the main queue, so it does not run inside
  // the caller's own call.
  if (auto handle = collaborators().messageHandle)
    handle->sendRecallMessage(message, std::move(success), std::move(failure));
  else if (failure)
    plat::DispatchQueue::main()->async(std::move(failure));
}

void IMSConversation::getOnlineInfo(
    const std::vector<std::string>& uids,
    std::function<void(const std::map<std::string, std::shared_ptr<IMSOnlineInfo>>&)> success,
    std::function<void(const plat::Error&)> failure) {
  if (auto handle = collaborators().messageHandle)
    handle->requestOnlineInfo(uids, std::move(success), std::move(failure));
  else if (failure)
    plat::DispatchQueue::main()->async([failure] { failure(plat::Error("im", -1)); });
}

void IMSConversation::addConversationObserver(const std::shared_ptr<IMSConversationObserver>& observer) {
  notifyCenter_.addDelegate(observer);
}

void IMSConversation::removeConversationObserver(const IMSConversationObserver* observer) {
  notifyCenter_.removeDelegate(observer);
}

// Lookups -------------------------------------------------------------------------------------

std::shared_ptr<IMSURI> IMSConversation::getChatterURI() {
  const auto c = collaborators();
  if (entityGroupType() != 0 || !c.directory) return nullptr;
  auto detail = c.directory->groupP2PDetailByConvId(conversationID_);
  if (!detail) return nullptr;
  const std::string me = std::to_string(c.myUid);
  // The partner is the member that is not the signed-in user: with uid 5 and members 5 and 9 it is
  // 9, in either order. The group id and contact found on the way are kept in the conversation.
  const std::string& partner = detail->member1 == me ? detail->member2 : detail->member1;
  auto uri = IMSURI::initWithStringUid(std::to_string(plat::Value(partner).unsignedLongLongValue()));
  std::lock_guard lock(mutex_);
  groupId_ = detail->gid;
  contactURI_ = uri;
  return uri;
}

std::optional<plat::Value> IMSConversation::getEntityGroup() {
  const auto c = collaborators();
  auto info = c.directory ? c.directory->entityGroupInfoByConvId(conversationID_) : std::nullopt;
  std::lock_guard lock(mutex_);
  // An id with no entity group, or a missing directory, resets both facts to 0, the type that
  // getChatterURI looks up as a two-person group.
  if (!info) {
    groupId_ = 0;
    entityGroupType_ = 0;
    return std::nullopt;
  }
  groupId_ = plat::Value(info->groupId).unsignedLongLongValue();
  entityGroupType_ = info->type;
  return plat::Value::dictionary({{"groupId", info->groupId}, {"type", static_cast<long long>(info->type)}});
}

// Applying and fanning out --------------------------------------------------------------------

void IMSConversation::updateConversation(const IMSMessage::Ptr& message) {
  if (!message) return;
  const auto c = collaborators();
  if (message->messageType == IMSMessageTypeSystem) {
    const auto* system = dynamic_cast<const IMSSystemMessage*>(message.get());
    const plat::Value info = system ? system->sysInfoDictionary() : plat::Value();
    if (system && system->notifyType() == kNoDisturbChangeNotice &&
        info["convid"].stringValue() == conversationID_) {
      const bool mute = info["no_disturb"].boolValue();
      setIsMuteNotification(mute);
      if (c.muteDB && !c.muteDB->setNoDisturbSetting(conversationID_, mute))
        IM_CORE_LOG_ERROR("no-disturb setting of {} not written; it holds in memory until the next write",
                          conversationID_);
    }
    // System messages not meant to be shown stop here, after a mute change has been applied, so
    // they neither raise the count nor become the latest message.
    if (info["isShow"].integerValue() == 0) return;
  }
  if (message->isRead) {
    if (message->messageType != IMSMessageTypeCustom) {
      bool clear = false;
      {
        std::lock_guard lock(mutex_);
        // A message that is already read and newer than the latest one means the earlier ones were
        // read too. With 3 unread and the latest at time 100, a read message at 120 clears the
        // count and one at 90 leaves it at 3. The comparison needs the old latest message, so
        // updateLatestMessage comes last.
        const std::uint64_t latestTime = latestMessage_ ? latestMessage_->time : 0;
        if (message->time > latestTime && unreadMessageAmount_ != 0) {
          unreadMessageAmount_ = 0;
          clear = true;
        }
      }
      if (clear)
        ZXU_LOG_IF_NOT_WRITTEN(setAllMessagesReadToDB(),
                               "the stored messages read as unread until the next read mark");
    }
  } else if (message->isRecall) {
    // A recalled message may or may not be in the count, so the count is taken from the database
    // again, not lowered by one.
    getUnreadMessageAmount();
  } else {
    std::lock_guard lock(mutex_);
    // The count stops at its largest value, as the database recount does, rather than wrap.
    if (unreadMessageAmount_ < std::numeric_limits<std::uint16_t>::max()) ++unreadMessageAmount_;
  }
  updateLatestMessage(message);
}

void IMSConversation::updateLatestMessage(const IMSMessage::Ptr& message) {
  if (!message) return;
  if (message->messageType == IMSMessageTypeCustom && !isShake(*message)) return;
  std::lock_guard lock(mutex_);
  // An older message arriving late does not replace the latest one, but an equal time does: with
  // the latest at 100, 99 is dropped while 100 and 101 are taken.
  if (latestMessage_ && message->time < latestMessage_->time) return;
  latestMessage_ = message;
}

void IMSConversation::deliverReceived(const IMSMessage::Ptr& message, Delivery delivery) {
  if (!message) return;
  const auto c = collaborators();
  {
    std::lock_guard lock(mutex_);
    // The first sender that is not a person becomes the contact; a contact already set is kept.
    if (!contactURI_ && message->sender && message->sender->uriType() != IMSURITypePerson)
      contactURI_ = message->sender;
  }
  adopt(message);
  if (isAttachmentType(message->messageType)) {
    message->transfer().zxuSessionRequestManager = c.zxuSessionRequestManager;
    message->transfer().zxuShareSessionRequestManager = c.zxuShareSessionRequestManager;
    message->transfer().authSessionDic = authSessionDic();
    message->transfer().authGroupSessionDic = authGroupSessionDic();
  }
  // Inbox messages change the state without telling observers. postMessageReceive makes the same
  // update itself, so running both would count an unread message twice.
  if (delivery == Delivery::Inbox)
    updateConversation(message);
  else
    postMessageReceive(message);
}

// A sent message can become the latest one but leaves the unread count alone. The state changes
// before observers are told, so they can read it back.
void IMSConversation::postMessageSend(const IMSMessage::Ptr& message) {
  updateLatestMessage(message);
  notifyCenter_.notifyServiceDelegate([message](IMSConversationObserver& o) { o.onMessageSend(message); });
}

void IMSConversation::postMessageReceive(const IMSMessage::Ptr& message) {
  updateConversation(message);
  notifyCenter_.notifyServiceDelegate(
      [message](IMSConversationObserver& o) { o.onMessageReceived(message); });
}

void IMSConversation::postMessageRead(const IMSMessage::Ptr& message) {
  notifyCenter_.notifyServiceDelegate([message](IMSConversationObserver& o) { o.onMessageRead(message); });
}

void IMSConversation::postFileStatusChange(const std::shared_ptr<IMSFile>& file,
                                           const IMSMessage::Ptr& ownerMessage) {
  notifyCenter_.notifyServiceDelegate([file, ownerMessage](IMSConversationObserver& o) {
    o.onMessageFileTransmitStatusChanged(ownerMessage, file);
  });
}

// The update comes first: for an unread message flagged as recalled it recounts, so observers find
// the corrected count.
void IMSConversation::postRecallMessage(const IMSMessage::Ptr& message) {
  updateConversation(message);
  notifyCenter_.notifyServiceDelegate([message](IMSConversationObserver& o) { o.onRecallMessage(message); });
}

void IMSConversation::postMessageUnreadAmountChange(const std::shared_ptr<IMSConversation>& conversation) {
  notifyCenter_.notifyServiceDelegate(
      [conversation](IMSConversationObserver& o) { o.onUnreadAmountChange(conversation); });
}
