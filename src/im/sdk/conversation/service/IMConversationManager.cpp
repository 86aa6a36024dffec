/*
 * Keeps the in-memory conversations by id and builds them from stored recent rows at start-up or
 * on the first request for an id. A new one gets the shared collaborators, its mute flag and its
 * config entry, and on request is also matched against the directory before it enters the cache.
 * cacheMutex_ guards the conversation map and configMutex_ the config dictionary; the two are
 * never held together here. The read-state calls at the end take their figures from the cached
 * conversations and send them through the core sender.
 */
#include "im/sdk/conversation/service/IMConversationManager.h"

#include <chrono>
#include <filesystem>

#include "im/sdk/conversation/service/ConversationCoreMessageHandle.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/conversation/service/IMSMessageUploadQueue.h"
#include "im/sdk/core/chain/IMCoreMessage.h"
#include "im/sdk/core/chain/IMCoreMessageKeys.h"
#include "im/sdk/core/chain/IMCoreSender.h"
#include "im/sdk/core/util/IMCoreLog.h"
#include "im/sdk/db/IMConvMuteDB.h"
#include "im/sdk/db/IMRecentConversationInfo.h"
#include "im/sdk/db/IMRecentDao.h"
#include "im/sdk/shared/IMConversationDirectory.h"
#include "net/ZXUHttpRequestOperationManager.h"
#include "platform/files/AtomicFile.h"

namespace fs = std::filesystem;

// setUp is a separate step because it calls weak_from_this, which yields nothing until the
// shared_ptr above owns the manager.
std::shared_ptr<IMConversationManager> IMConversationManager::managerWithServices(Services services) {
  std::shared_ptr<IMConversationManager> manager(new IMConversationManager(std::move(services)));
  manager->setUp();
  return manager;
}

IMConversationManager::IMConversationManager(Services services) : services_(std::move(services)) {}

IMConversationManager::~IMConversationManager() = default;

// The order matters: the message handle comes first because the upload queue is given it, the
// handle then gets the queue in return, and the collaborators need both. Loading comes last, since
// each loaded conversation is handed collaborators_.
void IMConversationManager::setUp() {
  zxuSessionRequestManager_ = std::make_shared<ZXUHttpRequestOperationManager>(services_.sessionHost);
  zxuShareSessionRequestManager_ =
      std::make_shared<ZXUHttpRequestOperationManager>(services_.groupSessionHost);

  messageHandle_ =
      std::make_shared<ConversationCoreMessageHandle>(services_.coreSender, services_.dispatcher);
  messageHandle_->myUid = services_.uid;
  messageHandle_->db = services_.db;
  messageHandle_->inboxDb = services_.inboxDb;
  messageHandle_->conversationManager = weak_from_this();
  messageHandle_->synchroInboxManager = services_.synchroInboxManager;
  messageHandle_->directory = services_.directory;

  messageUploadQueue_ = IMSMessageUploadQueue::create();
  messageUploadQueue_->messageHandle = messageHandle_;
  messageUploadQueue_->dispatcher = services_.dispatcher;
  messageUploadQueue_->db = services_.db;
  // The lookup holds the manager weakly. The manager owns the queue and the queue owns this
  // callback, so a strong pointer would close a cycle and neither would be freed. Once the manager
  // is gone, the lookup answers null.
  std::weak_ptr<IMConversationManager> weak = weak_from_this();
  messageUploadQueue_->conversationLookup = [weak](const std::string& id) -> Conversation {
    auto self = weak.lock();
    return self ? self->getConversation(id) : nullptr;
  };
  messageHandle_->uploadQueue = messageUploadQueue_;

  // Built once and then shared as const, so the conversations point at one set of services instead
  // of each holding its own.
  IMSConversation::Collaborators c;
  c.myUid = services_.uid;
  c.dispatcher = services_.dispatcher;
  c.messageUploadQueue = messageUploadQueue_;
  c.zxuSessionRequestManager = zxuSessionRequestManager_;
  c.zxuShareSessionRequestManager = zxuShareSessionRequestManager_;
  c.db = services_.db;
  c.recentDB = services_.recentDB;
  c.messageHandle = messageHandle_;
  c.muteDB = services_.muteDB;
  c.directory = services_.directory;
  collaborators_ = std::make_shared<const IMSConversation::Collaborators>(std::move(c));

  loadAllConversations();
}

std::string IMConversationManager::configFilePath() const {
  return services_.docPath + "/config/" + kConfigFileName;
}

IMConversationManager::Conversation IMConversationManager::getConversation(
    const std::string& conversationId) {
  return resolve(conversationId, std::nullopt);
}

IMConversationManager::Conversation IMConversationManager::getConversation(const std::string& conversationId,
                                                                           std::int64_t entityGroupType) {
  return resolve(conversationId, entityGroupType);
}

// A cached conversation is returned as it is, so a given entityGroupType counts only when the id
// is first resolved. A conversation that fillEntityInfo rejects is not cached; the next request
// for the same id goes through the whole lookup again.
IMConversationManager::Conversation IMConversationManager::resolve(
    const std::string& conversationId, std::optional<std::int64_t> entityGroupType) {
  if (conversationId.empty()) return nullptr;
  if (auto cached = getCacheConversation(conversationId)) return cached;
  auto conversation = std::make_shared<IMSConversation>(conversationId);
  if (entityGroupType) conversation->setEntityGroupType(*entityGroupType);
  fillConversation(conversation);
  auto accepted =
      entityGroupType ? fillEntityInfo(conversation, *entityGroupType) : fillEntityInfo(conversation);
  if (!accepted) return nullptr;
  // Two callers resolving the same id at once keep the first object cached.
  std::lock_guard lock(cacheMutex_);
  auto [it, inserted] = conversations_.emplace(conversationId, accepted);
  return it->second;
}

IMConversationManager::Conversation IMConversationManager::getCacheConversation(
    const std::string& conversationId) const {
  std::lock_guard lock(cacheMutex_);
  auto it = conversations_.find(conversationId);
  return it == conversations_.end() ? nullptr : it->second;
}

// Replaces whatever is cached under the id, unlike resolve, which keeps the first object. Code
// still holding the earlier object goes on using it, apart from the cached one.
void IMConversationManager::setCacheConversation(const Conversation& conversation,
                                                 const std::string& conversationId) {
  if (!conversation || conversationId.empty()) return;
  std::lock_guard lock(cacheMutex_);
  conversations_[conversationId] = conversation;
}

// The cache entry goes even when the stored row cannot be removed; the result speaks only for the
// row and is false without a recent database. The inner block releases the lock before the
// database is touched.
bool IMConversationManager::removeConversation(const std::string& conversationId) {
  {
    std::lock_guard lock(cacheMutex_);
    conversations_.erase(conversationId);
  }
  if (!services_.recentDB) return false;
  IMRecentConversationInfo info;
  info.conversationID = conversationId;
  return services_.recentDB->removeRecentConversationInfo(info);
}

// Conversations without a latest message are left out, so one that was opened but holds no message
// yet is cached but not listed. The order is the map's, not by time.
std::vector<IMConversationManager::Conversation> IMConversationManager::getAllConversations() const {
  std::vector<Conversation> result;
  std::lock_guard lock(cacheMutex_);
  for (const auto& [id, conversation] : conversations_)
    if (conversation->latestMessage()) result.push_back(conversation);
  return result;
}

void IMConversationManager::loadAllConversations() {
  const auto started = std::chrono::steady_clock::now();
  if (services_.recentDB) {
    for (auto& conversation : IMSConversation::fromRecentRows(*services_.recentDB)) {
      const std::string& id = conversation->conversationID();
      // A conversation already in the cache wins over its stored row, so objects in use are not
      // replaced. Loaded rows skip fillEntityInfo and are not checked against the directory.
      if (id.empty() || getCacheConversation(id)) continue;
      fillConversation(conversation);
      // Locked only now because fillConversation takes configMutex_. If another thread cached the
      // id since the check above, emplace keeps that one and this object is dropped.
      std::lock_guard lock(cacheMutex_);
      conversations_.emplace(id, std::move(conversation));
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  IM_CORE_LOG_INFO("loadAllConversations {:f}", took.count());
}

void IMConversationManager::updateMuteSettings() {
  if (!services_.muteDB) return;
  std::lock_guard lock(cacheMutex_);
  for (const auto& [id, conversation] : conversations_)
    conversation->setIsMuteNotification(services_.muteDB->getNoDisturbSetting(id));
}

// Shared by first-time resolving and start-up loading. The ext is set in either case, to nullopt
// when the config has no entry for the id. Call it without configMutex_ held, since configEntry
// locks it.
void IMConversationManager::fillConversation(const Conversation& conversation) {
  conversation->setCollaborators(collaborators_);
  if (services_.muteDB)
    conversation->setIsMuteNotification(
        services_.muteDB->getNoDisturbSetting(conversation->conversationID()));
  conversation->setExt(configEntry(conversation->conversationID()));
}

// Like the two checks after it, changes the conversation only on a match, so a miss leaves it
// untouched for the next check. Without a directory it is a miss.
bool IMConversationManager::checkMyFriendList(const Conversation& conversation) {
  auto uri = services_.directory ? services_.directory->friendUriByConvId(conversation->conversationID())
                                 : std::nullopt;
  if (!uri) return false;
  conversation->setEntityGroupType(0);
  conversation->setContactURI(IMSURI::initWithStringUid(*uri));
  return true;
}

bool IMConversationManager::checkMyGroupList(const Conversation& conversation) {
  auto group = services_.directory ? services_.directory->groupIdByConvId(conversation->conversationID())
                                   : std::nullopt;
  if (!group) return false;
  conversation->setEntityGroupType(1);
  conversation->setGroupId(*group);
  return true;
}

// Official accounts share type 0 with friends; here the contact name is filled in from the
// directory as well.
bool IMConversationManager::checkMyOfficialAccount(const Conversation& conversation) {
  auto account = services_.directory
                     ? services_.directory->officialAccountByConvId(conversation->conversationID())
                     : std::nullopt;
  if (!account) return false;
  conversation->setEntityGroupType(0);
  conversation->setContactName(account->name);
  conversation->setContactURI(IMSURI::initWithStringUid(account->uri));
  conversation->getEntityGroup();
  return true;
}

// The first list that knows the id decides, in the order friends, groups, official accounts. When
// none does, the conversation must have an entity group, and one of type 0 also needs a chatter
// URI. So a type 1 conversation absent from the directory can still be accepted, while a type 0
// one without a URI gives null.
IMConversationManager::Conversation IMConversationManager::fillEntityInfo(const Conversation& conversation) {
  if (checkMyFriendList(conversation) || checkMyGroupList(conversation) ||
      checkMyOfficialAccount(conversation))
    return conversation;
  if (!conversation->getEntityGroup()) return nullptr;
  if (conversation->entityGroupType() != 0 || conversation->getChatterURI()) return conversation;
  return nullptr;
}

// With the type known, only the matching lists are asked: groups for 1, friends and then official
// accounts for 0. The entity group or the chatter URI is the fallback when they miss. Another
// type, such as 2, is accepted unchecked.
IMConversationManager::Conversation IMConversationManager::fillEntityInfo(const Conversation& conversation,
                                                                          std::int64_t entityGroupType) {
  switch (entityGroupType) {
    case 1:
      return checkMyGroupList(conversation) || conversation->getEntityGroup() ? conversation : nullptr;
    case 0:
      return checkMyFriendList(conversation) || checkMyOfficialAccount(conversation) ||
                     conversation->getChatterURI()
                 ? conversation
                 : nullptr;
    default:
      return conversation;
  }
}

// Config file ---------------------------------------------------------------------------------

bool IMConversationManager::loadConfigLocked() {
  // The caller holds configMutex_. The file is read once and the dictionary then serves from
  // memory, so later changes made to the file by others go unnoticed.
  if (convConfigDictionary_) return true;
  const fs::path file = configFilePath();
  std::error_code ec;
  // A missing file is created empty, with its folder. If that fails the dictionary stays unset,
  // and the next call tries again.
  if (!fs::exists(file, ec)) {
    const fs::path folder = file.parent_path();
    if (!fs::exists(folder, ec) && !fs::create_directories(folder, ec)) return false;
    if (!plat::AtomicFile::write(file.string(), "")) return false;
  }
  auto bytes = plat::AtomicFile::read(file.string());
  plat::Value loaded = bytes && !bytes->empty() ? plat::Value::fromPropertyList(*bytes) : plat::Value();
  // Empty, unreadable or non-dictionary content counts as an empty dictionary, so callers can use
  // the dictionary without checking its kind.
  convConfigDictionary_ = loaded.isDictionary() ? loaded : plat::Value::dictionary();
  return true;
}

// Nullopt means either that the config could not be loaded or that it has no entry for this id;
// callers cannot tell which.
std::optional<plat::Value> IMConversationManager::configEntry(const std::string& conversationId) {
  std::lock_guard lock(configMutex_);
  if (!loadConfigLocked()) return std::nullopt;
  if (!convConfigDictionary_->contains(conversationId)) return std::nullopt;
  return (*convConfigDictionary_)[conversationId];
}

bool IMConversationManager::updateConversationConfig(const Conversation& conversation) {
  if (!conversation || conversation->conversationID().empty()) return false;
  auto ext = conversation->ext();
  if (!ext) return false;
  // Held until the file is written, so two updates at once cannot put an older dictionary over a
  // newer one. The whole dictionary is written each time, not just this entry.
  std::lock_guard lock(configMutex_);
  if (!loadConfigLocked()) return false;
  convConfigDictionary_->set(conversation->conversationID(), *ext);
  plat::Error error;
  const std::string xml = convConfigDictionary_->toPropertyList(&error);
  // Empty text means the dictionary could not be serialised; returning here leaves the existing
  // file as it was.
  if (xml.empty()) return false;
  return plat::AtomicFile::write(configFilePath(), xml);
}

// Server read state ---------------------------------------------------------------------------

void IMConversationManager::sendConvReadCursorBatchRequest() {
  // Only conversations with unread messages are asked about: with counts 0, 4 and 1, two ids go
  // out. They are gathered under the lock, which is released before sending.
  plat::Value ids = plat::Value::array();
  {
    std::lock_guard lock(cacheMutex_);
    for (const auto& [id, conversation] : conversations_)
      if (conversation->unreadMessageAmount() != 0) ids.push_back(id);
  }
  auto sender = services_.coreSender.lock();
  if (!ids.empty() && sender) {
    auto core = IMCoreMessage::initWithType(IMCoreNotifyReadCursorBatch);
    core->content.set(kCN_GET_CONV_READ_CURSOR_BATCH_CONV_IDS, ids);
    std::weak_ptr<IMConversationManager> weak = weak_from_this();
    sender->sendCoreMessage(
        core,
        [weak](const IMCoreMessagePtr& answer) {
          auto self = weak.lock();
          if (!self || !answer) return;
          const plat::Value& rows = answer->content[kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_IDS];
          for (std::size_t i = 0; i < rows.size(); ++i) {
            // Looks in the cache only, so a conversation removed while the request was under way
            // is not created again by the answer.
            auto conversation = self->getCacheConversation(
                rows[i][kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_ID].stringValue());
            if (conversation)
              conversation->updateReadCursor(
                  rows[i][kCN_GET_CONV_READ_CURSOR_BATCH_RESP_CONV_CURSOR].unsignedLongLongValue());
          }
        },
        [](const plat::Error&) {});
  }
  // Sent even when there was nothing to ask for, and without waiting for the answer above, so it
  // reports the counts as they stand now.
  sendUnreadTotalToServer();
}

// Sums the unread counts of the cached conversations, so 3, 0 and 4 are reported as 7. A total of
// 0 is sent too, which lets the server learn that nothing is unread.
void IMConversationManager::sendUnreadTotalToServer() {
  std::int32_t total = 0;
  {
    std::lock_guard lock(cacheMutex_);
    for (const auto& [id, conversation] : conversations_)
      total += conversation->unreadMessageAmount();
  }
  auto sender = services_.coreSender.lock();
  if (!sender) return;
  auto core = IMCoreMessage::initWithType(IMCoreNotifySyncUnreadTotal);
  core->content.set(kCN_SYNC_UNREAD_TOTAL_TO_SERVICEE, total);
  sender->sendCoreMessage(
      core, [](const IMCoreMessagePtr&) { IM_CORE_LOG_DEBUG("IM消息未读数: 同步成功"); },
      [](const plat::Error&) {});
}

void IMConversationManager::onCoreMessageArrived(const IMCoreMessagePtr& coreMessage) {
  if (coreMessage && coreMessage->notifyType == IMCoreNotifyConnectionStatusChange)
    (void)coreMessage->content[kCN_CSC_STATUS];
}
