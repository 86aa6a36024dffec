/*
 * Connects a public-account chat to its account: title, detail page, avatar rules and two
 * notification codes. viewDidLoad looks the account up if the constructor got none, and the header
 * button and avatars then use that same optional. Notifications pass through handleNotify, which
 * moves them to the main queue and picks the handler by code; each handler then drops those meant
 * for another conversation.
 */
#include "im/ui/chat/PublicSrvMsgDecorator.h"

#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/contacts/IMSOfficialAccount+Operations.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/GroupChatMsgDecorator.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVNavigationExtensions.h"

namespace {

constexpr std::uint64_t kAccountAvatarSize = 120;

// The constructor passes these values to the base class, so they must be complete before any other
// member runs.
ConversationFamily publicFamily() {
  ConversationFamily family;
  family.pageName = "PublicSrvMsgDecorator";
  family.backEvent = "IM_public_detail";
  family.recentCode = 2103;
  family.emptyHistoryCode = 1605;
  return family;
}

}  // namespace

PublicSrvMsgDecorator::PublicSrvMsgDecorator(std::shared_ptr<IMSConversation> conversation,
                                             std::optional<IMSOfficialAccount> account)
    : MessageContentDecorator(std::move(conversation), publicFamily()), officialAccount(std::move(account)) {}

void PublicSrvMsgDecorator::viewDidLoad() {
  MessageContentDecorator::viewDidLoad();
  // The base class goes first; without a page or a conversation there is nothing to observe or to
  // title, so the rest is skipped.
  const auto& chat = conversation();
  if (!controller() || !chat) return;
  chat->addConversationObserver(shared_from_this());
  // An account given to the constructor wins over the lookup. If neither yields one, the title
  // falls back to the conversation ID and the header button opens nothing.
  if (!officialAccount) officialAccount = getOfficialAccount(*chat);
  titleLable_->setText(officialAccount ? officialAccount->name : chat->conversationID());
}

void PublicSrvMsgDecorator::rightHeaderButtonClick() {
  // The tap is tracked before the checks, so it counts even when no detail page can be opened.
  IMTrackEventManager::trackingEventName("IM_public_detail", "公众号资料");
  const auto page = controller();
  // The page comes from a factory that may be unset, and that may itself return null; in both
  // cases nothing is pushed.
  const auto& make = IMScreens::shared().publicAccountDetailViewController;
  if (!page || !officialAccount || !make) return;
  if (const auto detail = make(officialAccount->pspId, officialAccount->name))
    qyv_pushViewController(*page, detail, true, nullptr);
}

// Taps are passed on to the base class for person senders alone; a tap on the account's own avatar
// does nothing here.
void PublicSrvMsgDecorator::avatarDidClickOnMessage(const IMSMessage::Ptr& message) {
  if (message && message->sender && message->sender->getURIType() == IMSURITypePerson)
    MessageContentDecorator::avatarDidClickOnMessage(message);
}

bool PublicSrvMsgDecorator::setAvatarImageViewCustomized(CircleAvatarView& avatar,
                                                         const IMSMessage::Ptr& message) {
  // True is returned even for a message without a sender and for other sender types, whose avatar
  // view is left untouched.
  if (!message || !message->sender) return true;
  switch (message->sender->getURIType()) {
    case IMSURITypePerson:
      avatar.setImageWithUid(zxu_unsignedLongLongValue(message->sender->uriString()));
      break;
    case IMSURITypeOfficialAccount:
      // The account's avatar at 120 points, or its placeholder.
      avatar.setOfficialAccountAvatarWith(officialAccount, kAccountAvatarSize);
      break;
    default:
      break;
  }
  return true;
}

void PublicSrvMsgDecorator::registerNotification() {
  for (const std::uint32_t code : {1605u, 2608u})
    observe(UiNotification::nameForCode(code), &PublicSrvMsgDecorator::handleNotify);
}

void PublicSrvMsgDecorator::handleNotify(const plat::Notification& notification) {
  const auto ui = uiNotificationOf(notification);
  if (!ui || (ui->dwTypeCode != 2608 && ui->dwTypeCode != 1605)) return;
  // The queued block holds the chat weakly, so a chat closed in the meantime is not kept alive by
  // it. shared_from_this gives the base type here, hence the cast back inside the block.
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  plat::DispatchQueue::main()->async([weakSelf, ui] {
    const auto self = std::dynamic_pointer_cast<PublicSrvMsgDecorator>(weakSelf.lock());
    if (!self) return;
    if (ui->dwTypeCode == 2608)
      self->handleUnsubscribeNotification(ui);
    else
      self->onReceiveDeleteAllPSPMsg(ui);
  });
}

void PublicSrvMsgDecorator::onReceiveDeleteAllPSPMsg(const std::shared_ptr<UiNotification>& notification) {
  const auto page = controller();
  if (!page || !isForThisConversation(*notification)) return;
  // The rows' source is emptied before the reload, because the table reads it again then.
  page->arrChatMsg.clear();
  changeToLoadMoreHeaderView();
  page->tableView()->reloadData();
}

void PublicSrvMsgDecorator::handleUnsubscribeNotification(
    const std::shared_ptr<UiNotification>& notification) {
  const auto page = controller();
  if (!page || !isForThisConversation(*notification)) return;
  // Opened from the account's detail page: the stack stays as it is.
  if (const auto navigation = page->navigationController())
    for (const auto& controller : navigation->viewControllers())
      if (controller->className() == kDetailPageClass) {
        // One detail page anywhere in the navigation stack is enough to take this path, and
        // closeRemovedChat is then not called.
        page->dismissViewController(true);
        return;
      }
  closeRemovedChat(page);
}
