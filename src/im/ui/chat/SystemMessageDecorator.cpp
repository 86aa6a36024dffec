/*
 * Dresses the notice page once its view has loaded, then handles clearing it in hops between
 * queues. The header button shows a sheet, the confirmed answer deletes on a global queue, and
 * success is announced as notification 1604. The rows are not emptied by the deletion itself: that
 * notification comes back through handleNotify, which moves to the main queue and clears the
 * page's array. Work that touches the page or its table therefore stays on the main queue, and the
 * queued blocks hold this object weakly so that a closed page is not kept alive.
 */
#include "im/ui/chat/SystemMessageDecorator.h"

#include "foundation/ZXUWriteAnswer.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/service/IMSConversation.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMFormat.h"
#include "im/ui/shell/UIViewControllerCore.h"
#include "im/ui/shell/UiNotification.h"
#include "uikit/QYVToastHud.h"

namespace {

ConversationFamily systemFamily() {
  ConversationFamily family;
  family.pageName = "SystemMessageDecorator";
  family.observesSent = false;
  family.tracksTransfers = false;
  family.replacesEveryEqualRow = true;
  family.checksEffects = false;
  family.marksOwnRead = true;
  family.recentCode = 2101;
  return family;
}

}  // namespace

// The conversation and the settings above go straight to the base class; this class keeps no copy
// of either and reads the conversation back through conversation().
SystemMessageDecorator::SystemMessageDecorator(std::shared_ptr<IMSConversation> conversation)
    : MessageContentDecorator(std::move(conversation), systemFamily()) {}

// The base class runs first, because the unread views and the title label used below are
// inherited. Without a page or a conversation the method stops there: no title, no header button
// and no observer.
void SystemMessageDecorator::viewDidLoad() {
  MessageContentDecorator::viewDidLoad();
  const auto page = controller();
  const auto& chat = conversation();
  if (!page || !chat) return;
  // The unread area is placed in the bottom right corner from these two values. On a page 320 wide
  // and 480 high, a side of 60 would put its origin at 260, 420.
  const double width = page->view()->bounds().width();
  const double height = page->view()->bounds().height();
  // Nothing is typed here: the list and its controls take the whole page.
  if (unreadContainerView())
    unreadContainerView()->setFrame(
        {{width - kUnreadAreaSide, height - kUnreadAreaSide}, {kUnreadAreaSide, kUnreadAreaSide}});
  if (const auto contact = chat->contactURI()) {
    switch (contact->getURIType()) {
      case IMSURITypeGroupAgent:
        titleLable_->setText(IMBundleManager::localizedText("RecentMsgHandle_group_msg_assistant"));
        break;
      case IMSURITypeSystem:
        titleLable_->setText(IMBundleManager::localizedText("RecentMsgHandle_friend_msg_assistant"));
        break;
      // This title comes from the agent's cached name, not from a localized text. An agent address
      // without a user record keeps the title it had, as does any address type not listed here.
      case IMSURITypeOtherAgent:
        if (const auto agent = contact->getAgentUser()) titleLable_->setText(agent->cacheName);
        break;
      default:
        break;
    }
  }
  // The action is plain text, so the compiler does not notice when rightHeaderButtonClick is
  // renamed; the two have to change together.
  core_setRightBarButtonItem(
      *page,
      plat::Value::dictionary({{"foreground_image", "general_top_icon_trash_normal_android.png"},
                               {"foreground_highlighted_image", "general_top_icon_trash_pressed_android.png"},
                               {"action", "rightHeaderButtonClick:"}}));
  page->layOutTableAbove(0);
  // Only the vertical position changes; the banner keeps its horizontal place and its size.
  if (const auto banner = lastUnReadContainerView()) {
    const auto frame = banner->frame();
    banner->setFrame({{frame.origin.x, 0}, frame.size});
  }
  // shared_from_this needs an object already owned by a shared_ptr, so this registration could not
  // be done in the constructor.
  chat->addConversationObserver(shared_from_this());
}

// Deliberately empty override: a tap on an avatar opens nothing on this page.
void SystemMessageDecorator::avatarDidClickOnMessage(const IMSMessage::Ptr& /*message*/) {}

// The sheet is held in a member so that it outlives this call; pressing the button again replaces
// it. Its answer arrives in clickedButtonAtIndex.
void SystemMessageDecorator::rightHeaderButtonClick() {
  const auto page = controller();
  if (!page) return;
  sheet_ = std::make_shared<plat::ActionSheet>(
      IMBundleManager::localizedText("SystemMessageDecorator_empty_system_msg"),
      IMBundleManager::localizedText("Common_msg_Cancel"),
      IMBundleManager::localizedText("Common_msg_Confirm"));
  sheet_->setDelegate(std::dynamic_pointer_cast<plat::AlertViewDelegate>(shared_from_this()));
  sheet_->showInView(page->view());
}

// Only the destructive button, the confirm one, goes on; cancelling leaves everything as it was.
// The conversation is captured as a shared pointer and this object as a weak one, so the deletion
// runs to its end even if the page is closed meanwhile.
void SystemMessageDecorator::clickedButtonAtIndex(plat::AlertView& sheet, long index) {
  if (index != sheet.destructiveButtonIndex() || !conversation()) return;
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  plat::DispatchQueue::global()->async([weakSelf, chat = conversation()] {
    ZXU_LOG_IF_NOT_WRITTEN(chat->setAllMessagesRead(),
                           "only the deletion that follows decides what the person is told");
    const bool deleted = chat->deleteAllMessages();
    // The notification goes out only after a successful deletion, so a failed one leaves the rows
    // on the page. It needs nothing from this object and is posted even when the page is gone.
    if (deleted) {
      auto notice = UiNotification::initWithCode(1604, 200);
      notice->setExData(plat::Value::dictionary({{"conversationId", chat->conversationID()}}));
      postOnMain(std::move(notice));
    }
    // The toast and the table belong to the main queue. If the page has closed by now, the outcome
    // is not shown to anyone.
    plat::DispatchQueue::main()->async([weakSelf, deleted] {
      const auto self = std::dynamic_pointer_cast<SystemMessageDecorator>(weakSelf.lock());
      const auto page = self ? self->controller() : nullptr;
      if (!page) return;
      const std::string outcome =
          IMBundleManager::localizedText(deleted ? "Common_msg_Success" : "Common_msg_Failed");
      QYVToastHud::instance()->show(
          true,
          imui::formatText(IMBundleManager::localizedText("SystemMessageDecorator_empty_system_msg_sth"),
                           {outcome}),
          page->view(), QYVToastHud::kInViewDelay);
      self->reloadTable();
    });
  });
}

void SystemMessageDecorator::registerNotification() {
  observe(UiNotification::nameForCode(1604), &SystemMessageDecorator::handleNotify);
}

// The code is checked again on the notification's own content before anything is queued. The
// change to the rows is queued on the main queue whatever thread posted, and the captured pointer
// keeps the notification's data alive until then.
void SystemMessageDecorator::handleNotify(const plat::Notification& notification) {
  const auto ui = uiNotificationOf(notification);
  if (!ui || ui->dwTypeCode != 1604) return;
  std::weak_ptr<MessageContentDecorator> weakSelf = shared_from_this();
  plat::DispatchQueue::main()->async([weakSelf, ui] {
    if (const auto self = std::dynamic_pointer_cast<SystemMessageDecorator>(weakSelf.lock()))
      self->onReceiveDeleteAllSystermMsg(ui);
  });
}

void SystemMessageDecorator::onReceiveDeleteAllSystermMsg(
    const std::shared_ptr<UiNotification>& notification) {
  // The notification is broadcast, so one for another conversation must not empty this page. A
  // page that is already empty is not reloaded.
  const auto page = controller();
  if (!page || !isForThisConversation(*notification) || page->arrChatMsg.empty()) return;
  page->arrChatMsg.clear();
  reloadTable();
}

void SystemMessageDecorator::reloadTable() {
  if (const auto tableView = table()) tableView->reloadData();
}
