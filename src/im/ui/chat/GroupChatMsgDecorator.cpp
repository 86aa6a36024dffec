/*
 * Runs the message list of a group chat on top of MessageContentDecorator, adding what only a
 * group needs. viewDidLoad joins the conversation's observers, looks the group up and sets title
 * and settings button. Notifications come in through the observers set in registerNotification;
 * handleNotify picks a handler by type code and moves it to the main queue, because the handlers
 * touch the table, the title and the navigation stack. Queued blocks hold the decorator weakly, so
 * one that runs after the page is gone does nothing.
 */
#include "im/ui/chat/GroupChatMsgDecorator.h"

#include "im/sdk/contacts/IMSGroupObject.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/component/IMScreens.h"
#include "im/ui/groups/GroupDetailInfo.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "im/ui/shell/UiNotification.h"
#include "platform/ui/NavigationController.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/QYVToastHud.h"

namespace {

// 1603 given here as the empty-history code is the same code that handleNotify routes to
// onReceiveDeleteAllMsg.
ConversationFamily groupFamily() {
  ConversationFamily family;
  family.pageName = "GroupChatMsgDecorator";
  family.backEvent = "IM_group_talk_news";
  family.recentCode = 2102;
  family.emptyHistoryCode = 1603;
  return family;
}

}  // namespace

void closeRemovedChat(const std::shared_ptr<plat::ViewController>& page) {
  if (!page) return;
  page->dismissViewController(true);
  const auto navigation = page->navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  // Starting at 1 keeps stack[i - 1] valid and leaves a chat page at the root where it is. With
  // [list, chat, settings] the chat is found at i = 1 and the pop goes to list, taking settings
  // away too.
  for (std::size_t i = 1; i < stack.size(); ++i)
    if (stack[i] == page) {
      navigation->popToViewController(stack[i - 1], true);
      return;
    }
}

GroupChatMsgDecorator::GroupChatMsgDecorator(std::shared_ptr<IMSConversation> conversation)
    : MessageContentDecorator(std::move(conversation), groupFamily()) {}

void GroupChatMsgDecorator::viewDidLoad() {
  MessageContentDecorator::viewDidLoad();
  const auto page = controller();
  const auto& chat = conversation();
  if (!page || !chat) return;
  chat->addConversationObserver(shared_from_this());
  // The group is fetched once and kept. Without it the title falls back to the group id, and with
  // an id of 0 the title stays as the base class left it.
  if (!groupInfo_) groupInfo_ = getGroup(*chat);
  if (groupInfo_)
    titleLable_->setText(groupInfo_->group().name);
  else if (chat->groupId() != 0)
    titleLable_->setText(std::to_string(chat->groupId()));
  core_setRightBarButtonItem(
      *page, plat::Value::dictionary({{"foreground_image", "general_top_icon_group_normal.png"},
                                      {"foreground_highlighted_image", "general_top_icon_group_pressed.png"},
                                      {"action", "rightHeaderButtonClick:"}}));
}

void GroupChatMsgDecorator::rightHeaderButtonClick() {
  IMTrackEventManager::trackingEventName("IM_group_talk_news", "群组设置");
  if (const auto page = controller())
    if (const auto& make = IMScreens::shared().groupChatManageViewController)
      qyv_pushViewController(*page, make(getGroup(*conversation()), false), true, nullptr);
  MessageContentDecorator::rightHeaderButtonClick();
}

void GroupChatMsgDecorator::registerNotification() {
  // Each code observed here needs a case in handleNotify, which drops a code it does not know.
  for (const std::uint32_t code : {1603u, 2608u, 2634u})
    observe(UiNotification::nameForCode(code), &GroupChatMsgDecorator::handleNotify);
  // shared_from_this yields the base type, so the blocks keep a base weak pointer and cast down
  // after locking. It also means the decorator must already be owned by a shared_ptr when this
  // runs.
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  plat::NotificationCenter::defaultCenter()->addObserver(
      std::static_pointer_cast<MessageContentDecorator>(shared_from_this()), kNoPermissionName,
      [weakSelf](const plat::Notification&) {
        if (const auto self = std::dynamic_pointer_cast<GroupChatMsgDecorator>(weakSelf.lock()))
          self->handleErrorsEcRpcNoPermission();
      });
}

void GroupChatMsgDecorator::handleNotify(const plat::Notification& notification) {
  const auto ui = uiNotificationOf(notification);
  if (!ui) return;
  void (GroupChatMsgDecorator::*handler)(const std::shared_ptr<UiNotification>&) = nullptr;
  switch (ui->dwTypeCode) {
    case 2634:
      handler = &GroupChatMsgDecorator::onReceiveGroupInfoModify;
      break;
    case 2608:
      handler = &GroupChatMsgDecorator::onReceiveDeleteGroup;
      break;
    case 1603:
      handler = &GroupChatMsgDecorator::onReceiveDeleteAllMsg;
      break;
    default:
      return;
  }
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  // The block captures ui by shared pointer, so the payload outlives the posting of the
  // notification.
  plat::DispatchQueue::main()->async([weakSelf, ui, handler] {
    if (const auto self = std::dynamic_pointer_cast<GroupChatMsgDecorator>(weakSelf.lock()))
      ((*self).*handler)(ui);
  });
}

void GroupChatMsgDecorator::onReceiveDeleteAllMsg(const std::shared_ptr<UiNotification>& notification) {
  const auto page = controller();
  if (!page || !isForThisConversation(*notification)) return;
  // The rows are emptied before reloadData, so the table is rebuilt from the cleared list.
  page->arrChatMsg.clear();
  changeToLoadMoreHeaderView();
  page->tableView()->reloadData();
}

void GroupChatMsgDecorator::onReceiveDeleteGroup(const std::shared_ptr<UiNotification>& notification) {
  if (!isForThisConversation(*notification)) return;
  closeRemovedChat(controller());
}

void GroupChatMsgDecorator::onReceiveGroupInfoModify(const std::shared_ptr<UiNotification>& notification) {
  // The payload is a group detail as its notifiers write it (the name under "gname").
  const auto detail = GroupDetailInfo::fromJSON(notification->exData());
  // An unreadable payload or one about another group is dropped. Only the label changes here;
  // groupInfo_ keeps what viewDidLoad fetched.
  if (!detail || !conversation() || !titleLable_ || detail->gid != conversation()->groupId()) return;
  if (detail->name != titleLable_->text()) titleLable_->setText(detail->name);
}

void GroupChatMsgDecorator::handleErrorsEcRpcNoPermission() {
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  // The toast needs the page's view, so the page is looked up on the main queue, at the moment of
  // showing.
  plat::DispatchQueue::main()->async([weakSelf] {
    const auto self = weakSelf.lock();
    const auto page = self ? self->controller() : nullptr;
    if (!page) return;
    QYVToastHud::instance()->show(
        true, IMBundleManager::localizedText("GroupChatMsgDecorator_you_are_banned_to_post"), page->view(),
        QYVToastHud::kInViewDelay);
  });
}
