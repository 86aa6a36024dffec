/*
 * Keeps the rows of the recent list in step with messages, SDK events and UI notifications, and
 * gives the sound or local notification for a new message. Single messages go through
 * handleMessageReceived straight away; batches first gather in batchCache_, one message for each
 * conversation, and applyBatch replays them with a single sort and reload. An inbox batch takes a
 * detour over the serial queue, where conversations of groups and accounts that cannot be
 * confirmed are stored under heldBackKey for the tail link to decide on. Changes requested by UI
 * notifications are sorted by code in handleNotify and edit the page's own entries.
 */
#include "im/ui/recent/RecentConversationDecorator.h"

#include <algorithm>
#include <set>
#include <vector>

#include "foundation/ZXULog.h"
#include "foundation/ZXUWriteAnswer.h"
#include "foundation/categories/ZXUDictionaryHelper.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/recent/RecentSDK.h"
#include "im/ui/recent/RecentViewController.h"
#include "im/ui/recent/SoundMgr.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMExtentionManager.h"
#include "im/ui/shell/IMMessageRecent.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/app/Application.h"
#include "platform/base/TextFormat.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

// Also listed as a string in registerNotification, so what handleMessageReceived posts under this
// code comes back to this link's own mute handler.
constexpr std::uint32_t kMuteChanged = 2654;

// Gives 0 when nobody is signed in; the held-back key then ends in 0, and only a sender written as
// "0" counts as oneself.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

bool onMain() {
  return plat::DispatchQueue::main()->isCurrent();
}

// What a log line tells of a message: never its text.
std::string describe(const IMSMessage& m) {
  return fmt::format("conversation {} type {} length {}", m.conversationId, m.messageType, m.content.size());
}

// True for a notice whose isShow is missing, null or 0; with isShow 1 it is shown. A type-7
// message that is not a system message object has no info to read and is hidden too, while
// messages of other kinds are never hidden.
bool hiddenNotice(const IMSMessage& m) {
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(&m);
  if (!notice && m.messageType != 7) return false;
  const plat::Value info = notice ? notice->sysInfoDictionary() : plat::Value();
  const plat::Value show = info.isDictionary() ? info["isShow"] : plat::Value();
  return show.isNull() || show.longLongValue() == 0;
}

std::int64_t notifyTypeOf(const IMSMessage& m) {
  const auto* notice = dynamic_cast<const IMSSystemMessage*>(&m);
  return notice ? notice->notifyType() : 0;
}

}  // namespace

// The queue is serial, so local notifications are built and presented in the order their messages
// came in.
RecentConversationDecorator::RecentConversationDecorator(std::weak_ptr<RecentViewController> controller,
                                                         std::shared_ptr<RecentDecorator> previous)
    : RecentDecorator(std::move(controller), std::move(previous)),
      localPushQueue_(plat::DispatchQueue::serial(kPushQueueLabel)) {}

std::weak_ptr<RecentConversationDecorator> RecentConversationDecorator::weakSelf() {
  return std::static_pointer_cast<RecentConversationDecorator>(shared_from_this());
}

bool RecentConversationDecorator::isShakeWindowMessage(const IMSMessage& message) {
  const auto* custom = dynamic_cast<const IMSCustomMessage*>(&message);
  return custom && custom->customType == std::string("SHAKE_WINDOW");
}

// Decides whether a message may stand in the list. Type 8 does not, with one exception: a custom
// message of the SHAKE_WINDOW type counts even as type 8.
bool RecentConversationDecorator::counts(const IMSMessage& message) {
  return isShakeWindowMessage(message) || message.messageType != 8;
}

bool RecentConversationDecorator::isMySelf(const std::string& uriString) {
  return uriString == std::to_string(signedInUid());
}

// The uid is part of the key, so each user has a separate list of held-back ids. The tail link
// reads the list through this same function, so both sides must keep using it.
std::string RecentConversationDecorator::heldBackKey() {
  return kHeldBackKeyPrefix + std::to_string(signedInUid());
}

void RecentConversationDecorator::registerNotification() {
  const auto center = plat::NotificationCenter::defaultCenter();
  const auto owner = shared_from_this();
  const auto weak = weakSelf();
  // These names are the codes handleNotify tells apart. A new code has to be added in both places,
  // or it is either never delivered or silently ignored.
  for (const char* name :
       {"1602", "2100", "2653", "2654", "2102", "1603", "2608", "1604", "2101", "1605", "2103"}) {
    center->addObserver(owner, name, [weak](const plat::Notification& notification) {
      const auto self = weak.lock();
      const auto ui = notification.object.as<UiNotification>();
      if (self && ui) self->handleNotify(ui);
    });
  }
  center->addObserver(owner, UiNotification::nameForCode(UiNotification::UI_NOTIFY_ALL_READ),
                      [weak](const plat::Notification&) {
                        // On the main queue the handler runs before the post goes on; from
                        // elsewhere it is queued, because it works on the page and its table.
                        if (onMain()) {
                          if (const auto self = weak.lock()) self->onReceiveSetAllMsgReaded();
                          return;
                        }
                        plat::DispatchQueue::main()->async([weak] {
                          if (const auto self = weak.lock()) self->onReceiveSetAllMsgReaded();
                        });
                      });
}

void RecentConversationDecorator::historyDataDidLoad() {
  RecentSDK::shared()->addObserver(std::static_pointer_cast<RecentConversationDecorator>(shared_from_this()));
  RecentDecorator::historyDataDidLoad();
}

// Deletion, pinning and mute changes are queued even when the caller is on the main queue, so they
// run after the present work has finished. The reset codes 2100 to 2103 run at once there, and the
// list is up to date when this returns.
void RecentConversationDecorator::handleNotify(const std::shared_ptr<UiNotification>& notification) {
  const std::uint32_t code = notification->dwTypeCode;
  const auto weak = weakSelf();
  // The block owns the notification through its shared pointer, so the data is still there when
  // the handler runs later.
  auto later = [weak, notification](
                   void (RecentConversationDecorator::*handler)(const std::shared_ptr<UiNotification>&)) {
    plat::DispatchQueue::main()->async([weak, notification, handler] {
      if (const auto self = weak.lock()) ((*self).*handler)(notification);
    });
  };
  if ((code >= 1602 && code <= 1605) || code == 2608) {
    later(&RecentConversationDecorator::onReceiveDeleteConversationMessage);
  } else if (code == 2653) {
    plat::DispatchQueue::main()->async([weak] {
      if (const auto self = weak.lock()) self->onReceivePutTopChatMsg();
    });
  } else if (code == kMuteChanged) {
    later(&RecentConversationDecorator::onReceiveMuteChatMsg);
  } else if (code >= 2100 && code <= 2103) {
    if (onMain())
      onReceiveResetConversationMessage(notification);
    else
      later(&RecentConversationDecorator::onReceiveResetConversationMessage);
  }
}

// A message the user sends only updates its row; the sound and the local notification belong to
// the receiving path.
void RecentConversationDecorator::onMessageSend(const Message& message) {
  if (message && counts(*message)) notifyReceiveMessage(message, true);
}

void RecentConversationDecorator::onMessageReceived(const Message& message) {
  handleMessageReceived(message, true);
}

void RecentConversationDecorator::onUnreadAmountChange(const std::shared_ptr<IMSConversation>&) {
  if (const auto page = controller()) page->reloadTable();
}

// Unlike sending, reading and recalling do not ask counts(): the message only names the
// conversation whose row is to be brought up to date.
void RecentConversationDecorator::onMessageRead(const Message& message) {
  if (message) notifyReceiveMessage(message, true);
}

void RecentConversationDecorator::onRecallMessage(const Message& message) {
  if (message) notifyReceiveMessage(message, true);
}

// Renews the pin time, updates the row, then gives the sound and, in the background, the local
// notification. With isNeedRefresh false the caller must sort and reload itself, as applyBatch
// does.
void RecentConversationDecorator::handleMessageReceived(const Message& m, bool isNeedRefresh) {
  const auto page = controller();
  if (!m || !page) return;
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] recentviewcontroller message received {}", describe(*m));
  const auto sdk = RecentSDK::shared();
  const auto conversation = sdk->getConversation(m->conversationId);
  // Only a conversation whose stickTime is already a number is touched, so an unpinned one does
  // not become pinned by receiving a message.
  if (conversation && conversation->ext() && (*conversation->ext())["stickTime"].isNumber()) {
    plat::Value ext = *conversation->ext();
    ext.set("stickTime", plat::Date::now().secondsSince1970);
    conversation->setExt(ext);
    ZXU_LOG_IF_NOT_WRITTEN(sdk->updateConversationConfig(conversation), "the stored state stays as it was");
  }
  if (counts(*m)) {
    // A hidden notice leaves through the return below, so it makes no sound and no local
    // notification.
    if (m->messageType == 7 && hiddenNotice(*m)) {
      if (notifyTypeOf(*m) == 41) {
        auto notice = UiNotification::initWithCode(kMuteChanged, 200);
        notice->setExConversation(conversation);
        notice->postNotification();
      }
      const auto& entries = page->recentMessages();
      const bool listed = std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
        return e->conversationID() == m->conversationId;
      });
      // A hidden notice does not refresh an existing row. It adds a missing one only if the
      // conversation has a latest message to show.
      if (!listed && conversation && conversation->latestMessage()) notifyReceiveMessage(m, isNeedRefresh);
      return;
    }
    notifyReceiveMessage(m, isNeedRefresh);
  }
  // Reached also by messages that do not count; handleMessage tests that again and stays silent
  // for them.
  handleMessage(m);
  if (plat::Application::shared().state() == plat::Application::State::Background) pushMsgInLocal(m);
}

void RecentConversationDecorator::handleMessage(const Message& m) {
  // The user's own messages, such as those written on another device, make no sound. A missing
  // sender becomes an empty string, which never equals a uid, so such a message is treated as
  // someone else's.
  if (!counts(*m) || isMySelf(m->sender ? m->sender->uriString() : "")) return;
  const auto conversation = RecentSDK::shared()->getConversation(m->conversationId);
  if (conversation && conversation->isMuteNotification()) return;
  SoundMgr::instance().playChatMsgSoundAndVibrate();
}

// Only the conversation id is taken from the message; the row is built from the conversation as
// the SDK knows it now.
void RecentConversationDecorator::notifyReceiveMessage(const Message& m, bool isNeedRefresh) {
  if (const auto page = controller())
    page->addNewRecentConversation(RecentSDK::shared()->getConversation(m->conversationId), isNeedRefresh);
}

void RecentConversationDecorator::keep(const Messages& messages) {
  for (const auto& m : messages) {
    // A message the list does not show (a read receipt, say) must not stand in for an earlier
    // one it does: the conversation would then never reach the list.
    if (!m || !counts(*m)) continue;
    const auto found = batchCache_.find(m->conversationId);
    // Of two messages with the same time the one already kept stays.
    if (found != batchCache_.end() && found->second->time >= m->time) continue;
    batchCache_[m->conversationId] = m;
  }
}

// Must run on the main queue, since it changes the page. The table is reloaded even after an empty
// batch, but sorted only if something was replayed.
void RecentConversationDecorator::applyBatch() {
  const bool any = !batchCache_.empty();
  // The cache is moved out first, so messages that arrive later collect in a fresh one and none is
  // replayed twice.
  auto kept = std::move(batchCache_);
  batchCache_.clear();
  for (const auto& [id, m] : kept)
    handleMessageReceived(m, false);
  const auto page = controller();
  if (!page) return;
  if (any) page->sortRecentMessages();
  page->reloadTable();
}

void RecentConversationDecorator::onBatchMessageReceived(const Messages& messages, std::int32_t remain) {
  keep(messages);
  if (remain != 0) return;
  applyBatch();
}

void RecentConversationDecorator::onInboxMessageReceived(const Messages& messages, std::int32_t remain) {
  keep(messages);
  if (remain != 0) return;
  // The serial block gets copies of the ids and the key and leaves batchCache_ alone, which has no
  // lock. The messages wait in the cache until the main-queue block below applies them.
  std::vector<std::string> ids;
  for (const auto& [id, m] : batchCache_)
    ids.push_back(id);
  const auto weak = weakSelf();
  const std::string key = heldBackKey();
  IMExtentionManager::currentManager().im_serial_queue()->async([weak, ids, key] {
    const auto sdk = RecentSDK::shared();
    plat::Error groupError, accountError;
    const auto groups = sdk->groupConversationIds(&groupError);
    if (!groups) ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 获取群组信息失败");
    const auto accounts = sdk->accountConversationIds(&accountError);
    if (!accounts) ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] 获取公众号信息失败");
    std::set<std::string> heldBack;
    for (const auto& id : ids) {
      const auto conversation = sdk->getConversation(id);
      // An id without a conversation is not held back; its message is replayed with the others.
      if (!conversation) continue;
      const bool group = conversation->entityGroupType() == 1;
      const bool account = conversation->contactURI() && conversation->contactURI()->getURIType() == 5;
      // An unreadable list holds the entry back here, whereas in the tail link's resynchronisation
      // it protects the entry. Nothing is lost by waiting: the id is stored and decided once the
      // lists are loaded. If reading the groups fails, every group in the batch waits, while a
      // one-to-one chat passes.
      if ((group && (!groups || !groups->count(id))) || (account && (!accounts || !accounts->count(id))))
        heldBack.insert(id);
    }
    // A second batch before the resynchronisation keeps the ids the first one held back.
    const auto defaults = plat::UserDefaults::standard();
    std::set<std::string> stored = heldBack;
    const plat::Value earlier = defaults->arrayForKey(key);
    if (earlier.isArray())
      for (std::size_t i = 0; i < earlier.size(); ++i)
        if (earlier[i].isString()) stored.insert(earlier[i].stringValue());
    plat::Value list = plat::Value::array();
    for (const auto& id : stored)
      list.push_back(id);
    // The ids are stored before the block below removes their messages from the cache, so a
    // held-back conversation is always recorded before it is skipped.
    ZXU_LOG_IF_UNWRITTEN(defaults->setObject(list, key));
    ZXU_LOG_IF_UNWRITTEN(defaults->synchronize());
    plat::DispatchQueue::main()->async([weak, heldBack] {
      const auto self = weak.lock();
      if (!self) return;
      for (const auto& id : heldBack)
        self->batchCache_.erase(id);
      self->applyBatch();
    });
  });
}

// Prepares a notification for a message that came in while the app is in the background; a muted
// or unknown conversation gets none.
void RecentConversationDecorator::pushMsgInLocal(const Message& m) {
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] push msg local {}", describe(*m));
  const auto sdk = RecentSDK::shared();
  const auto conversation = sdk->getConversation(m->conversationId);
  if (!conversation || conversation->isMuteNotification()) return;
  // The read state is taken now, so a message read while the block waits in the queue is still
  // announced.
  const bool wasRead = m->isRead;
  const std::string action = IMBundleManager::localizedText("RecentConversationDecorator_enter_into");
  // The block captures no pointer to this link, so a queued notification is still presented after
  // the link has gone.
  localPushQueue_->async([m, conversation, wasRead, action, sdk] {
    if (dynamic_cast<const IMSSystemMessage*>(m.get())) return;
    if (dynamic_cast<const IMSCustomMessage*>(m.get())) {
      // The sender's URI is read as a number to compare it with the uid. Of the custom messages
      // only a window shake from someone else goes on.
      const std::uint64_t sender =
          plat::Value(m->sender ? m->sender->uriString() : "").unsignedLongLongValue();
      if (!isShakeWindowMessage(*m) || sender == signedInUid()) return;
    }
    if (wasRead || !m->sender) return;
    const std::string uri = m->sender->uriString();
    std::string senderName;
    // Types 5 and 1 each have their own source for a name, and an unknown or empty name falls back
    // to the URI. Senders of other types are not announced.
    switch (m->sender->getURIType()) {
      case 5: {
        const auto account = sdk->officialAccount(*conversation);
        senderName = account && !account->name.empty() ? account->name : uri;
        break;
      }
      case 1: {
        const auto user = sdk->userInfoSync(plat::Value(uri).unsignedLongLongValue());
        senderName = user && !user->displayName.empty() ? user->displayName : uri;
        break;
      }
      default:
        return;
    }
    std::string groupName;
    if (conversation->entityGroupType() == 1)
      if (const auto group = sdk->group(*conversation)) groupName = group->name;
    const std::string preview = recentText(m);
    // With sender Ann and preview "hi" the text is "Ann: hi", and in a group named Team "Ann
    // (Team): hi". A group whose name is unknown uses the short form.
    const std::string body = groupName.empty()
                                 ? plat::formatText("%@: %@", {senderName, preview})
                                 : plat::formatText("%@ (%@): %@", {senderName, groupName, preview});
    plat::LocalNotification notification;
    notification.alertBody = body;
    notification.alertAction = action;
    notification.soundName = kLocalNotificationSound;
    plat::Application::shared().presentLocalNotificationNow(std::move(notification));
  });
}

void RecentConversationDecorator::onReceiveDeleteConversationMessage(
    const std::shared_ptr<UiNotification>& n) {
  const auto page = controller();
  if (!page) return;
  const plat::Value id = zxu_safeObjectForKey(n->exData(), "conversationId");
  if (!id.isString()) return;
  // The reference matters: a copy would be erased and the page's own list left unchanged.
  auto& entries = page->recentMessages();
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& e) { return e->conversationID() == id.stringValue(); });
  // The same removal may be announced more than once; an id that is no longer listed ends here
  // without a reload.
  if (found == entries.end()) return;
  entries.erase(found);
  page->reloadTable();
}

void RecentConversationDecorator::onReceiveResetConversationMessage(
    const std::shared_ptr<UiNotification>& n) {
  const auto page = controller();
  const auto message = n->exMessage();
  if (!page || !message) return;
  auto& entries = page->recentMessages();
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
    return e->conversationID() == message->conversationId;
  });
  if (found == entries.end()) return;
  (*found)->setUnreadMessageAmount(0);
  // A message that does not count clears the unread number but leaves the row's preview as it was.
  // The sort below is needed because a new latest message can change the row's place.
  if (counts(*message)) (*found)->setLatestMessage(message);
  page->sortRecentMessages();
  page->reloadTable();
}

// Rebuilds the whole list instead of moving one row. The conversations are read on a background
// queue and the page's entries are replaced on the main queue, so the table never shows a
// half-filled list.
void RecentConversationDecorator::onReceivePutTopChatMsg() {
  const auto weak = weakSelf();
  plat::DispatchQueue::global(plat::DispatchQueue::Priority::High)->async([weak] {
    auto all = RecentSDK::shared()->getAllConversations();
    plat::DispatchQueue::main()->async([weak, all = std::move(all)] {
      const auto self = weak.lock();
      const auto page = self ? self->controller() : nullptr;
      if (!page) return;
      auto& entries = page->recentMessages();
      entries.clear();
      // Empty pointers are left out because the other handlers here call methods on the entries
      // without testing them.
      for (const auto& c : all)
        if (c) entries.push_back(c);
      page->sortRecentMessages();
      page->reloadTable();
    });
  });
}

void RecentConversationDecorator::onReceiveMuteChatMsg(const std::shared_ptr<UiNotification>& n) {
  const auto page = controller();
  const auto changed = n->exConversation();
  // The notification may carry no conversation: handleMessageReceived posts it with whatever the
  // SDK returned, which can be null.
  if (!page || !changed) return;
  auto& entries = page->recentMessages();
  const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
    return e->conversationID() == changed->conversationID();
  });
  if (found == entries.end()) return;
  // If the row already holds this very object it has the new settings; otherwise they are copied
  // over, so that the redrawn row shows the change.
  if (found->get() != changed.get()) (*found)->setExt(changed->ext());
  page->reloadTable();
}

void RecentConversationDecorator::onReceiveSetAllMsgReaded() {
  const auto page = controller();
  if (!page) return;
  // Editing is ended before the rows are reloaded, so no row stays open with its edit controls.
  if (page->tableView()) page->tableView()->setEditing(false, true);
  // The entries are acknowledged before the reload, so the rows are drawn after that call.
  page->recentMsgHandle().ackRecentMessages(page->recentMessages());
  page->reloadTable();
}
