/*
 * Runs the message list of a one-to-one chat on top of MessageContentDecorator. Loading the view
 * sets the title, joins the conversation's observers and starts two background queries, one for
 * the online state and one for the phone authority, whose answers arrive later. Incoming messages
 * pass through notify_ReceiveMessage, which uses typing notices up for the title and hands other
 * messages of this conversation to the base class. The title is put back through showTitle, which
 * derives it afresh from the current peer.
 */
#include "im/ui/chat/ChatMsgDecorator.h"

#include <atomic>

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/contacts/IMSMyAuthorities.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/sdk/conversation/service/IMSOnlineInfo.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/recent/SoundMgr.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UiNotification.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVTableViewUtil.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// Shared by all person chats of the process. It is atomic because it goes up on the thread that
// loads the view and down on a global queue.
std::atomic<int> phoneChecks{0};

ConversationFamily personFamily() {
  ConversationFamily family;
  family.pageName = "ChatMsgDecorator";
  family.backEvent = "IM_private_talk_news";
  family.listsCustomMessages = true;
  family.recentCode = 2100;
  // The same 1602 is used in registerNotification and handleNotify, so a change here has to be
  // made there too.
  family.emptyHistoryCode = 1602;
  return family;
}

}  // namespace

ChatMsgDecorator::ChatMsgDecorator(std::shared_ptr<IMSConversation> conversation)
    : MessageContentDecorator(std::move(conversation), personFamily()) {}

// Empty while there is no conversation or no contact URI; viewDidLoad and updatePhoneNum read that
// as an unknown peer.
std::string ChatMsgDecorator::peerUid() const {
  const auto uri = conversation() ? conversation()->contactURI() : nullptr;
  return uri ? uri->uriString() : "";
}

int ChatMsgDecorator::phoneChecksInFlight() {
  return phoneChecks.load();
}

bool ChatMsgDecorator::isFileAssistantChat() const {
  return peerUid() == MessageViewController::kFileTransferUid;
}

void ChatMsgDecorator::viewDidLoad() {
  MessageContentDecorator::viewDidLoad();
  const auto page = controller();
  const auto& chat = conversation();
  if (!page || !chat) return;
  // The call's result is not used: contactURI() is read again below, and the title is shown only
  // if it is there by then.
  if (!chat->contactURI()) chat->getChatterURI();
  if (chat->contactURI()) showTitle();
  chat->addConversationObserver(shared_from_this());
  const std::string peer = peerUid();
  if (chat->contactURI() && !isFileAssistantChat()) {
    std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
    chat->getOnlineInfo(
        {peer},
        [weakSelf, peer](const std::map<std::string, std::shared_ptr<IMSOnlineInfo>>& answer) {
          // The page may be gone by now, and the answer may lack the peer or hold null for it; in
          // each case the label keeps its text.
          const auto self = std::dynamic_pointer_cast<ChatMsgDecorator>(weakSelf.lock());
          const auto found = answer.find(peer);
          if (!self || found == answer.end() || !found->second) return;
          self->addOnlineStateControl(getOnlineStateTip(found->second->mutlPointPlatformType()));
        },
        [](const plat::Error& error) { ZXU_LOG_INFO("获取在线状态失败，{}", error.localizedDescription()); });
  }
  if (!peer.empty()) {
    const std::uint64_t uid = zxu_unsignedLongLongValue(peer);
    // Raised before the block is queued, so a check still waiting for a thread counts as in flight
    // too.
    ++phoneChecks;
    plat::DispatchQueue::global()->async([uid] {
      const bool allowed = IMSMyAuthorities::sharedInstance().hasPhoneCallAuthority();
      // Lowered before the result is looked at, so a refusal ends the count just as a grant does.
      --phoneChecks;
      if (!allowed) return;
      // The block carries the uid and no reference to the page, so the event is triggered even
      // when the chat has been closed meanwhile.
      plat::DispatchQueue::main()->async([uid] {
        KQPWendel::instance()->triggerEvent(plat::Value(), kPhoneNumberEvent,
                                            plat::Value::dictionary({{"uid", plat::Value(uid)}}));
      });
    });
  }
  observe(kSetPhoneNumName, &ChatMsgDecorator::updatePhoneNum);
}

void ChatMsgDecorator::showTitle() {
  if (!titleLable_) return;
  if (isFileAssistantChat())
    titleLable_->setText(IMBundleManager::localizedText("Chat_PopUpMenu_File_Assistant_Title"));
  else
    UCUserInterface::setTextWithUid(titleLable_, zxu_unsignedLongLongValue(peerUid()));
  if (titleLable_->superview()) titleLable_->superview()->superview()->setNeedsLayout();
}

void ChatMsgDecorator::viewWillDisappear(bool animated) {
  MessageContentDecorator::viewWillDisappear(animated);
  // The class has two bases, so the pointer is converted explicitly to the MessageContentDecorator
  // one; removal goes by that observer and this name.
  plat::NotificationCenter::defaultCenter()->removeObserver(static_cast<const MessageContentDecorator*>(this),
                                                            kSetPhoneNumName);
}

void ChatMsgDecorator::rightHeaderButtonClick() {
  IMTrackEventManager::trackingEventName("IM_private_talk_news", "聊天设置");
  // The settings page comes from a factory held by IMScreens. With no page or an empty factory
  // nothing is pushed, but the base class still gets the click.
  if (const auto page = controller())
    if (const auto& make = IMScreens::shared().personChatManageViewController)
      qyv_pushViewController(*page, make(conversation()), true, nullptr);
  MessageContentDecorator::rightHeaderButtonClick();
}

void ChatMsgDecorator::registerNotification() {
  observe(UiNotification::nameForCode(1602), &ChatMsgDecorator::handleNotify);
}

void ChatMsgDecorator::handleNotify(const plat::Notification& notification) {
  const auto ui = uiNotificationOf(notification);
  if (!ui || ui->dwTypeCode != 1602) return;
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  // The table is changed on the main queue only. The block shares ownership of the notification,
  // which therefore outlives this call, but holds the decorator weakly.
  plat::DispatchQueue::main()->async([weakSelf, ui] {
    if (const auto self = std::dynamic_pointer_cast<ChatMsgDecorator>(weakSelf.lock()))
      self->onReceiveDeleteAllMsg(ui);
  });
}

void ChatMsgDecorator::onReceiveDeleteAllMsg(const std::shared_ptr<UiNotification>& notification) {
  const auto page = controller();
  // Code 1602 is not tied to one chat, so a notification about another conversation must leave
  // this list alone.
  if (!page || !notification || !isForThisConversation(*notification)) return;
  page->arrChatMsg.clear();
  qyv_reloadDataWithoutScroll(*page->tableView());
  qyv_removeTableHeaderViewWithoutScroll(*page->tableView());
}

void ChatMsgDecorator::notify_ReceiveMessage(const IMSMessage::Ptr& message) {
  const auto page = controller();
  if (!page || !message || !conversation() || message->conversationId != conversation()->conversationID())
    return;
  if (const auto* custom = dynamic_cast<const IMSCustomMessage*>(message.get())) {
    const std::string type = custom->customType.value_or("");
    // A typing notice ends in this branch even when it is one's own or the title cannot show it,
    // so it is not passed on to the base class as a message.
    if (type == kTypingType) {
      if (!isMine(*message) && !isFileAssistantChat() && titleLable_) {
        titleLable_->setText(IMBundleManager::localizedText("ChatMsgDecorator_user_being_input"));
        // The title is laid out for its text: the longer one gets its width, not the name's.
        if (const auto inner = titleLable_->superview(); inner && inner->superview())
          inner->superview()->setNeedsLayout();
        // One timer, re-armed by every notice: the title comes back 5 s after the last one.
        std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
        typingTimer_ = plat::DispatchQueue::main()->schedule(
            std::chrono::milliseconds(static_cast<long>(kTypingSeconds * 1000)), [weakSelf] {
              if (const auto self = std::dynamic_pointer_cast<ChatMsgDecorator>(weakSelf.lock()))
                self->updateTypingLable();
            });
      }
      return;
    }
    // Only a finished shake from the other side moves the list. Unlike a typing notice it then
    // goes on to the base class like any other message.
    if (type == kShakeType && message->status == IMSMessageStatusDone && !isMine(*message)) {
      // Made on the first shake and kept, because listShakeCount reads the running count from it.
      if (!shaker_)
        shaker_ =
            std::make_unique<plat::ViewShaker>(std::vector<std::weak_ptr<plat::View>>{page->tableView()});
      shaker_->shake();
      SoundMgr::instance().playVibrate();
    }
  }
  // A real message ends the typing state at once. A timer still armed does no harm: it only sets
  // the same title again.
  updateTypingLable();
  MessageContentDecorator::notify_ReceiveMessage(message);
}

void ChatMsgDecorator::updateTypingLable() {
  if (!conversation() || !conversation()->contactURI()) return;
  showTitle();
}

// The mask keeps the low three bits, where 1 is the PC and 2 and 4 are mobile. So 5 (4 + 1) gives
// "Mobile | PC", 12 & 7 = 4 gives "Mobile", and 8 & 7 = 0 gives the offline text.
std::string ChatMsgDecorator::getOnlineStateTip(std::int32_t platformMask) {
  // Only the PC and the two mobile bits are named; a further platform alone reads as offline.
  switch (platformMask & 7) {
    case 1:
      return "PC";
    case 2:
    case 4:
    case 6:
      return "Mobile";
    case 3:
    case 5:
    case 7:
      return "Mobile | PC";
    default:
      return IMBundleManager::localizedText("Conversation_lb_Text_StatusOffline");
  }
}

void ChatMsgDecorator::addOnlineStateControl(const std::string& text) {
  if (!onlineStateLable_) return;
  onlineStateLable_->setText(text);
  const auto frame = onlineStateLable_->frame();
  // Only the height is forced, to 16; origin and width stay as they are until the layout pass
  // requested below.
  onlineStateLable_->setFrame({frame.origin, {frame.width(), kOnlineStateHeight}});
  if (onlineStateLable_->superview() && onlineStateLable_->superview()->superview())
    onlineStateLable_->superview()->superview()->setNeedsLayout();
}

void ChatMsgDecorator::updatePhoneNum(const plat::Notification& notification) {
  const auto* info = notification.object.asDictionary();
  if (!info) return;
  const plat::Value uid = notification.object["uid"];
  // The number is taken only for this chat's peer. The second test keeps an empty uid from
  // matching a peer that is not known yet.
  if (uid.stringValue() != peerUid() || peerUid().empty()) return;
  if (const auto page = controller()) page->setPhone(notification.object["phone"].stringValue());
}
