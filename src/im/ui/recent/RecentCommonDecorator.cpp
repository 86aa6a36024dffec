/*
 * Turns system notices and page notifications into changes of the recent list. A message passes
 * from onMessageReceived, alone or replayed from a batch, to the two loading flags and then to
 * modifyCurRecentList. When both flags are set, synchroRecentlist compares the page's entries and
 * the stored held-back ids with the user's groups and accounts on the serial queue, then goes back
 * to the main queue to restore rows. Removals from either path go through
 * setNotificationWithContactId, whose posted notification makes the conversation link drop the
 * row.
 */
#include "im/ui/recent/RecentCommonDecorator.h"

#include <cstdlib>
#include <set>
#include <vector>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/contacts/IMSMyOfficialAccounts.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chatsettings/IMGroupAvatarCache.h"
#include "im/ui/groups/GroupDetailInfo.h"
#include "im/ui/recent/RecentConversationDecorator.h"
#include "im/ui/recent/RecentSDK.h"
#include "im/ui/recent/RecentViewController.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"

namespace {

using IdSet = std::optional<std::set<std::string>>;

bool isGroup(const IMSConversation& c) {
  return c.entityGroupType() == 1;
}
bool isAccount(const IMSConversation& c) {
  const auto uri = c.contactURI();
  return uri && uri->getURIType() == IMSURITypeOfficialAccount;
}
// False both for an id that is not in the set and for a set that could not be read. A caller that
// wants to act on absence must test the set itself as well.
bool has(const IdSet& ids, const std::string& id) {
  return ids && ids->count(id);
}

// An empty optional means the read failed, an empty set that the user has no groups; the
// resynchronisation treats the two differently.
IdSet readGroups() {
  plat::Error error;
  auto ids = RecentSDK::shared()->groupConversationIds(&error);
  if (!ids) ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 获取群组信息失败");
  return ids;
}
IdSet readAccounts() {
  plat::Error error;
  auto ids = RecentSDK::shared()->accountConversationIds(&error);
  if (!ids) ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 获取公众号信息失败");
  return ids;
}

// Numbers are accepted as well as strings, so an id sent as 123 is read as "123". A body that is
// no dictionary, or a value of another kind, gives an empty string, which the callers take as no
// id.
std::string stringOf(const plat::Value& body, const char* key) {
  const plat::Value v = body.isDictionary() ? body[key] : plat::Value();
  return v.isString() || v.isNumber() ? v.stringValue() : std::string();
}

}  // namespace

// Works only while a shared_ptr owns the object, so it cannot be called from the constructor.
std::weak_ptr<RecentCommonDecorator> RecentCommonDecorator::weakSelf() {
  return std::static_pointer_cast<RecentCommonDecorator>(shared_from_this());
}

void RecentCommonDecorator::registerNotification() {
  // The callbacks hold a weak pointer, so neither they nor the blocks they queue keep the link
  // alive; once it is gone they do nothing.
  const auto weak = weakSelf();
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), UiNotification::nameForCode(kNeedRefresh), [weak](const plat::Notification& n) {
        const auto ui = n.object.as<UiNotification>();
        if (!ui || ui->dwTypeCode != kNeedRefresh) return;
        plat::DispatchQueue::main()->async([weak] {
          if (const auto self = weak.lock()) self->onReceiveNeedRefresh();
        });
      });
  plat::NotificationCenter::defaultCenter()->addObserver(
      shared_from_this(), IMSMyOfficialAccounts::kAccountAddedNotification,
      [weak](const plat::Notification& n) {
        if (!n.object.isString()) return;
        // The id is copied into the block, which may run after the notification has been
        // destroyed.
        plat::DispatchQueue::main()->async([weak, id = n.object.stringValue()] {
          if (const auto self = weak.lock()) self->onAccountAdded(id);
        });
      });
}

// Redraws only when the account already has a row; a newly followed account without a conversation
// in the list changes nothing here.
void RecentCommonDecorator::onAccountAdded(const std::string& conversationId) {
  const auto page = controller();
  if (!page) return;
  for (const auto& entry : page->recentMessages())
    if (entry && entry->conversationID() == conversationId) return page->reloadTable();
}

// The link becomes an SDK observer only at this point, so through this registration it gets no
// message before the history is loaded. The base version then carries on with the call.
void RecentCommonDecorator::historyDataDidLoad() {
  RecentSDK::shared()->addObserver(std::static_pointer_cast<RecentCommonDecorator>(shared_from_this()));
  RecentDecorator::historyDataDidLoad();
}

void RecentCommonDecorator::onReceiveNeedRefresh() {
  reloadPage();
}

void RecentCommonDecorator::reloadPage() {
  if (const auto page = controller()) page->reloadTable();
}

void RecentCommonDecorator::onMessageReceived(const Message& message) {
  // Both tests are needed: the type number is a plain field, and only the cast shows that the
  // object carries notice data.
  if (!message || message->messageType != 7) return;
  const auto notice = std::dynamic_pointer_cast<IMSSystemMessage>(message);
  if (!notice) return;
  const std::int64_t type = notice->notifyType();
  if (type == kGroupListSynchronised) {
    isGroupListInit_ = true;
    synchroRecentlist();
  } else if (type == kOfficialAccountsLoaded) {
    isOfficialAccountInit_ = true;
    synchroRecentlist();
  }
  // The two loading notices also get here, but modifyCurRecentList returns at once for types it
  // does not list.
  modifyCurRecentList(notice);
}

// Collects the newest message of each conversation until remain reaches 0, then replays them one
// by one. For times 5, 9 and 7 in one conversation the message of time 9 is kept; of two with
// equal times the first to arrive stays.
void RecentCommonDecorator::onBatchMessageReceived(const Messages& messages, std::int32_t remain) {
  for (const auto& m : messages) {
    if (!m) continue;
    const auto kept = batchCache_.find(m->conversationId);
    if (kept != batchCache_.end() && kept->second->time >= m->time) continue;
    batchCache_[m->conversationId] = m;
  }
  if (remain != 0) return;
  // The cache is emptied before the replay, so the next batch starts from nothing whatever the
  // replayed notices set off.
  auto batch = std::move(batchCache_);
  batchCache_.clear();
  for (const auto& [id, m] : batch)
    onMessageReceived(m);
}

// The loading notices may come in either order; the first one ends here and the second does the
// work. The flags are never cleared, so a later loading notice of either kind runs the whole
// comparison again.
void RecentCommonDecorator::synchroRecentlist() {
  if (!isGroupListInit_ || !isOfficialAccountInit_) return;
  const auto page = controller();
  if (!page) return;
  // A copy of the entries and the signed-in user's key are taken before the work is queued, so the
  // block neither reads the page's list from another thread nor switches to another user's key
  // halfway.
  const auto entries = page->recentMessages();
  const std::string key = RecentConversationDecorator::heldBackKey();
  const std::weak_ptr<RecentViewController> weakPage = page;
  // The conversation link rewrites the stored held-back ids on this same serial queue, so the two
  // read-and-write sequences cannot interleave.
  IMExtentionManager::currentManager().im_serial_queue()->async([entries, key, weakPage] {
    const auto sdk = RecentSDK::shared();
    const IdSet groups = readGroups();
    const IdSet accounts = readAccounts();
    // A list that could not be read says nothing about its kind: its entries stay.
    for (const auto& entry : entries) {
      if (!entry) continue;
      const std::string& id = entry->conversationID();
      if ((isGroup(*entry) && groups && !has(groups, id)) ||
          (isAccount(*entry) && accounts && !has(accounts, id)))
        setNotificationWithContactId(id);
    }
    const auto defaults = plat::UserDefaults::standard();
    const plat::Value stored = defaults->arrayForKey(key);
    std::vector<std::string> restore;
    plat::Value later = plat::Value::array();
    for (std::size_t i = 0; stored.isArray() && i < stored.size(); ++i) {
      if (!stored[i].isString()) continue;
      const std::string id = stored[i].stringValue();
      if (has(groups, id) || has(accounts, id)) {
        restore.push_back(id);
        continue;
      }
      // The id is in neither list. It is dropped only if the list of its kind was read; otherwise
      // it waits for the next resynchronisation. With groups read and accounts unreadable, a
      // missing group is removed and an account is kept for later. An id without a conversation
      // has no known kind, so it needs both lists.
      const auto conversation = sdk->getConversation(id);
      const bool undecided =
          conversation ? (isGroup(*conversation) && !groups) || (isAccount(*conversation) && !accounts)
                       : !groups || !accounts;
      if (undecided)
        later.push_back(id);
      else
        setNotificationWithContactId(id);
    }
    // Only undecided ids are written back. Restored and removed ones leave the store here, before
    // the main queue adds any row.
    if (later.size() > 0)
      ZXU_LOG_IF_UNWRITTEN(defaults->setObject(later, key));
    else
      ZXU_LOG_IF_UNWRITTEN(defaults->removeObject(key));
    ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
    if (restore.empty()) return;
    plat::DispatchQueue::main()->async([weakPage, restore] {
      const auto page = weakPage.lock();
      if (!page) return;
      const auto sdk = RecentSDK::shared();
      bool added = false;
      for (const auto& id : restore) {
        const auto conversation = sdk->getConversation(id);
        // A conversation that has no latest message gets no row.
        if (!conversation || !sdk->getLatestMessage(conversation)) continue;
        // Passing false leaves out the refresh for each entry; one sort and one reload follow
        // after the loop.
        page->addNewRecentConversation(conversation, false);
        added = true;
      }
      if (!added) return;
      page->sortRecentMessages();
      page->reloadTable();
    });
  });
}

void RecentCommonDecorator::modifyCurRecentList(const std::shared_ptr<IMSSystemMessage>& notice) {
  if (!notice) return;
  const std::int64_t type = notice->notifyType();
  // Sorts out the types handled below before the sender is checked, so other notices leave no
  // warning in the log.
  switch (type) {
    case kGroupDismissed:
    case kRemovedFromGroup:
    case kLeftGroup:
    case kGroupAvatarChanged:
    case kAccountUnsubscribed:
    case kNoDisturbListLoaded:
    case kGroupInfoChanged:
      break;
    default:
      return;
  }
  // The no-disturb list's notice only has the page drawn again, which changes nothing, and the
  // group facade posts it itself, with no sender.
  if (type == kNoDisturbListLoaded) {
    reloadPage();
    return;
  }
  // Anyone can send a type-7 message; only a server's notice changes the list.
  if (!notice->sender || !notice->sender->isServerSender()) {
    ZXU_LOG_WARN("[zad.av.uvariz.ed.ui] notice {} from a non-server sender ignored", type);
    return;
  }
  const plat::Value body = notice->sysInfoDictionary();
  const std::string convid = stringOf(body, "convid");
  const auto sdk = RecentSDK::shared();
  switch (type) {
    case kGroupDismissed:
    case kRemovedFromGroup:
    case kLeftGroup: {
      // The avatar is refreshed before the checks below, so this happens even when the
      // conversation is unknown or stays in the list.
      refreshGroupAvatar(stringOf(body, "groupAvatarUrl"));
      const auto conversation = convid.empty() ? nullptr : sdk->getConversation(convid);
      if (!conversation || !isGroup(*conversation)) return;
      // The group must really be gone from the user's groups (and the list readable).
      plat::Error error;
      const auto groups = sdk->groupConversationIds(&error);
      // Still being a member, or not being able to read the list, leaves the conversation alone.
      if (!groups || groups->count(convid)) return;
      setNotificationWithContactId(convid);
      return;
    }
    case kGroupAvatarChanged: {
      const auto conversation = convid.empty() ? nullptr : sdk->getConversation(convid);
      // Only a conversation known to be something other than a group stops the notice. An unknown
      // or empty id goes on, since the avatar and the posted group id do not depend on a row.
      if (conversation && !isGroup(*conversation)) return;
      refreshGroupAvatar(stringOf(body, "groupAvatarUrl"));
      const plat::Value gid = body.isDictionary() ? body["gid"] : plat::Value();
      plat::NotificationCenter::defaultCenter()->post(
          kGroupIconChangedNotification,
          plat::Value(static_cast<std::uint64_t>(gid.unsignedLongLongValue())));
      reloadPage();
      return;
    }
    case kAccountUnsubscribed: {
      const auto conversation = convid.empty() ? nullptr : sdk->getConversation(convid);
      if (!conversation || !isAccount(*conversation)) return;
      setNotificationWithContactId(convid);
      return;
    }
    case kGroupInfoChanged: {
      const plat::Value extra = body.isDictionary() ? body["extraInfo"] : plat::Value();
      if (extra.isNull()) return;
      const auto detail = GroupDetailInfo::fromJSON(extra);
      reloadPage();
      notifyGroupDetailModify(detail);
      return;
    }
    default:
      return;
  }
}

// Runs both on the serial queue, from the resynchronisation, and directly from a notice. It does
// not touch the page itself.
bool RecentCommonDecorator::setNotificationWithContactId(const std::string& conversationId) {
  const auto sdk = RecentSDK::shared();
  const auto conversation = sdk->getConversation(conversationId);
  if (!conversation) return false;
  // Kept so that the settings can be put back if one of the steps below fails.
  const auto before = conversation->ext();
  conversation->setExt(plat::Value::dictionary());
  // Each step runs only if the one before it succeeded, so messages are not deleted when marking
  // them read has failed.
  const bool read = sdk->setAllMessagesRead(conversation);
  const bool deleted = read && sdk->deleteAllMessages(conversation);
  const bool saved = deleted && sdk->updateConversationConfig(conversation);
  if (!saved) {
    // Nothing is half-done: the settings stay and the next resynchronisation tries again.
    if (before) conversation->setExt(*before);
    ZXU_LOG_WARN("[zad.av.uvariz.ed.ui] removing conversation {} failed", conversationId);
    return false;
  }
  if (!sdk->removeConversation(conversationId)) return false;
  // The conversation link listens for this code and reads conversationId from the data to find the
  // row to erase. Without the notification the row would stay on the page.
  auto removed = UiNotification::initWithCode(kConversationRemoved, 200);
  removed->setExData(plat::Value::dictionary({{"conversationId", conversationId}}));
  removed->postNotification();
  return true;
}

void RecentCommonDecorator::refreshGroupAvatar(const std::string& address) {
  IMGroupAvatarCache::expire(address, false);
}

void RecentCommonDecorator::notifyGroupDetailModify(const std::optional<GroupDetailInfo>& detail) {
  auto notification = UiNotification::initWithCode(kGroupDetailChanged, 200);
  // A detail that could not be parsed is still announced, with a null value as its data.
  notification->setExData(detail ? detail->toJSON() : plat::Value());
  notification->postNotification();
}
