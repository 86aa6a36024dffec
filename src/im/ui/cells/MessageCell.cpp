/*
 * Binds a reusable cell to one message at a time and turns touches on its bubble into delegate
 * calls. Showing a message sets the side first, lets the subclass fill and size the bubble, then
 * clamps that size and derives the frame and sending state from it. A long press builds a menu
 * from the message's mask; each pick checks the mask again, runs its method and ends in one
 * dispatcher that calls the delegate. The menu table ties bit, title, action name and method
 * together, so the mask check, the menu and the dispatcher agree.
 */
#include "im/ui/cells/MessageCell.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUImageColor.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSAgentUser.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/ui/cells/IMSMessage+Cell.h"
#include "im/ui/shell/IMBundleManager.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/ui/Screen.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

namespace {

// Gives 0 when nobody is signed in or the current account has no user.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

// The sender's uid is the number read from its URI string; a message without a sender gives 0.
std::uint64_t senderUid(const IMSMessage& message) {
  return message.sender ? zxu_unsignedLongLongValue(message.sender->uriString()) : 0;
}

}  // namespace

// The callbacks are not installed here: they need a weak pointer to the cell, and no shared
// pointer owns it during construction. The first showMessage installs them.
MessageCell::MessageCell(Style style, std::string reuseIdentifier)
    : plat::TableViewCell(style, std::move(reuseIdentifier)) {
  setBackgroundColor(plat::Color::clearColor());
  contentView()->setBackgroundColor(plat::Color::clearColor());
  setUserInteractionEnabled(true);
  setSelectionStyle(SelectionStyle::None);
  setClipsToBounds(true);
  chatContentView_ = ChatContentView::initWithFrame({});
  chatContentView_->setClipsToBounds(true);
  // Beside the platform's inner content view, not inside it.
  addSubview(chatContentView_);
}

MessageCell::~MessageCell() {
  ZXU_LOG_DEBUG("[zad.av.uvariz.ed.ui] {} dealloc", className());
}

double MessageCell::cellHeightForMsg(const IMSMessage::Ptr& /*message*/) {
  return 60;
}

double MessageCell::getmaxMessageCellWidth() {
  // Worked out from the screen each time: tests change the screen between cases.
  const double width = plat::Screen::main().bounds().size.width;
  if (std::fabs(width - 375) <= 1) return 265;
  if (std::fabs(width - 320) <= 1) return 219;
  if (std::fabs(width - 414) <= 1) return 311;
  // A screen 390 wide gives 390 - 320 + 210 = 280. The same sum would give 210 at 320 and 304 at
  // 414, so those two widths need their own values above.
  return width - 320 + 210;
}

// Runs on each showMessage, but the flag makes it install just once; a second resend target would
// send the message twice per tap. The flag is set only after the lock succeeds, so a cell not yet
// held by a shared pointer tries again at its next showing.
void MessageCell::installCallbacks() {
  if (callbacksInstalled_) return;
  // A cell nobody holds by a shared pointer cannot be reached by its callbacks.
  const auto self = weak_from_this().lock();
  if (!self) return;
  callbacksInstalled_ = true;
  // The cell owns the content view, which keeps these closures. A shared pointer captured in them
  // would form a cycle and the cell would never be destroyed.
  const std::weak_ptr<MessageCell> weak = std::static_pointer_cast<MessageCell>(self);
  chatContentView_->resendButton()->addTarget(
      [weak](plat::Control&) {
        if (const auto cell = weak.lock()) cell->resendButtonDidClick();
      },
      plat::kTouchUpInside);
  // The message is read when the tap arrives, not when the closure is made, so a reused cell
  // passes on the message it shows now.
  chatContentView_->setTapAction([weak] {
    if (const auto cell = weak.lock()) cell->tapAction(cell->message());
  });
  chatContentView_->setLongPressAction([weak] {
    if (const auto cell = weak.lock()) cell->longPressDidTirger(cell->message());
  });
  chatContentView_->setAvatarClickAction([weak] {
    const auto cell = weak.lock();
    if (const auto delegate = cell ? cell->delegate() : nullptr) delegate->avatarDidClick(*cell);
  });
  chatContentView_->setAvatarLongPressAction([weak] {
    const auto cell = weak.lock();
    if (const auto delegate = cell ? cell->delegate() : nullptr) delegate->avatarLongPress(*cell);
  });
}

void MessageCell::showMessage(const IMSMessage::Ptr& message) {
  const auto started = std::chrono::steady_clock::now();
  installCallbacks();
  const auto& view = chatContentView_;
  view->nameLabel()->setFont(plat::Font::systemFont(11 + IMBundleManager::getSettingFontIndex()));
  message_ = message;
  // A system notice is laid out as incoming even when its sender is the signed-in user.
  const bool own = message && senderUid(*message) == signedInUid() &&
                   dynamic_cast<const IMSSystemMessage*>(message.get()) == nullptr;
  // The side must be set before willShowMessage, because isOwnLayout reads it and subclasses
  // choose their bubble pictures by it.
  view->setContentAlignment(own ? 1 : 0);
  willShowMessage(message);
  // The avatar is loaded here only when a delegate exists and answers false. Without a delegate or
  // a message the avatar view is left untouched.
  if (const auto maker = delegate();
      maker && message && !maker->setAvatarImageViewCustomized(*view->avatarImageView(), message))
    view->avatarImageView()->setImageWithUid(senderUid(*message));

  const plat::Size bubble = view->longPressView()->bounds().size;
  // Clamps the size the subclass chose: 30 × 20 becomes 50 × 40, and a width of 400 on a 375 wide
  // screen becomes 265. Height has no upper limit. This has to come before customLayout and the
  // frame below, which use the final bubble size.
  view->longPressView()->setSize(
      {std::min(std::max(50.0, bubble.width), getmaxMessageCellWidth()), std::max(40.0, bubble.height)});
  view->customLayout();

  const double width = plat::Screen::main().bounds().size.width;
  const double bubbleHeight = view->longPressView()->bounds().size.height;
  // Content type 0 skips the name and the extra height it takes. For the other types, a person
  // with a nonzero uid gets the name looked up by uid, with the URI string passed along; any other
  // sender gets its agent's cached name, or keeps the label's text when it has no agent.
  if (view->contentType() != 0) {
    if (message && message->sender) {
      const std::uint64_t uid = senderUid(*message);
      if (message->sender->getURIType() == IMSURITypePerson && uid != 0) {
        UCUserInterface::setTextWithUid(view->nameLabel(), uid, message->sender->uriString());
      } else if (const auto agent = message->sender->getAgentUser()) {
        view->nameLabel()->setText(agent->cacheName);
      }
    }
    // An incoming bubble 40 high gives 40 + 20 + 22 = 82, the 22 making room for the sender's
    // name; an own one gives 60.
    view->setFrame({{0, 0}, {width, bubbleHeight + 20 + (own ? 0 : 22)}});
  } else {
    view->setFrame({{0, 0}, {width, bubbleHeight + 20}});
  }
  updateMessageStatus(message);
  didShowMessage(message);
  ZXU_LOG_DEBUG(
      "[zad.av.uvariz.ed.ui] {} showMessage took {} us", className(),
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
          .count());
}

// Also rebinds the cell to the message passed in, so later taps and menu picks act on that one.
// Both indicators are set on every path, since a reused cell may still show the state of its
// previous message.
void MessageCell::updateMessageStatus(const IMSMessage::Ptr& message) {
  message_ = message;
  const auto& view = chatContentView_;
  if (isOwnLayout() && message && message->status != IMSMessageStatusDone) {
    if (message->status == IMSMessageStatusFailed) {
      view->sendingView()->stopAnimating();
      view->resendButton()->setHidden(false);
    } else {
      view->sendingView()->startAnimating();
      view->resendButton()->setHidden(true);
    }
    return;
  }
  view->sendingView()->stopAnimating();
  view->resendButton()->setHidden(true);
}

// Goes through the virtual method, so a subclass that overrides updateMessageStatus has its own
// version run here too.
void MessageCell::resumeMessageState() {
  updateMessageStatus(message_);
}

void MessageCell::tapAction(const IMSMessage::Ptr& /*message*/) {
  if (const auto maker = delegate()) maker->actionTapOnChatContentView(*this);
}

void MessageCell::longPressDidTirger(const IMSMessage::Ptr& /*message*/) {
  showLongPressMenu();
}

namespace {

// One row per menu action. A new action needs a row here and a case in menuAction; without the
// case, the pick is tracked but no delegate method is called.
struct MenuEntry {
  std::uint64_t bit;
  const char* title;
  const char* action;
  void (MessageCell::*perform)();
  const char* analytics;  // nothing for collect
};

// The menu's order, which is not the bits' order.
const std::vector<MenuEntry>& menuEntries() {
  static const std::vector<MenuEntry> entries = {
      {IMSMessageMenuTypeCopy, "TASMWeiboDetailViewController_alert_Btn_Copy",
       "menuItemCopy:", &MessageCell::menuItemCopy, "复制"},
      {IMSMessageMenuTypeCopyText, "TASMWeiboDetailViewController_alert_Btn_Copy",
       "menuItemCopyText:", &MessageCell::menuItemCopyText, "复制"},
      {IMSMessageMenuTypeForward, "TASMWeiboEditorViewController_define_kForwardTitle",
       "menuItemForward:", &MessageCell::menuItemForward, "转发"},
      {IMSMessageMenuTypeCollection, "ChatViewController_toolBarView_Collection",
       "menuItemCollection:", &MessageCell::menuItemCollection, nullptr},
      {IMSMessageMenuTypeRecall, "TASMWeiboEditorViewController_define_kRecallTitle",
       "menuItemRecall:", &MessageCell::menuItemRecall, "撤回"},
      {IMSMessageMenuTypeErpTask, "MessageCellMenu_ErpTask",
       "menuItemErpTask:", &MessageCell::menuItemErpTask, "下单"},
      {IMSMessageMenuTypeSaveToNetDisk, "MessageCellMenu_SaveToNetDisk",
       "menuItemSaveToNetDisk:", &MessageCell::menuItemSaveToNetDisk, "保存到云盘"},
      {IMSMessageMenuTypeDelete, "RecentCell_btn_Title_Delete",
       "menuItemDelete:", &MessageCell::menuItemDelete, "删除"},
  };
  return entries;
}

// The result points into the static table, so it stays valid for the whole run; an unknown bit
// gives null.
const MenuEntry* entryOf(std::uint64_t bit) {
  for (const auto& entry : menuEntries())
    if (entry.bit == bit) return &entry;
  return nullptr;
}

}  // namespace

// The mask is worked out from the current message at each call, so the answer can change while a
// menu is open. Action names that are not in the table are refused.
bool MessageCell::canPerformAction(std::string_view action) const {
  if (!message_) return false;
  const std::uint64_t mask = getMenuTypeMask(*message_);
  for (const auto& entry : menuEntries())
    if (action == entry.action) return (mask & entry.bit) != 0;
  return false;
}

void MessageCell::showLongPressMenu() {
  if (!message_) return;
  const std::uint64_t mask = getMenuTypeMask(*message_);
  // A cell that no shared pointer holds still shows its menu, but the weak pointer stays empty and
  // picking an item does nothing.
  const auto self = weak_from_this().lock();
  const std::weak_ptr<MessageCell> weak =
      self ? std::static_pointer_cast<MessageCell>(self) : std::shared_ptr<MessageCell>();
  std::vector<plat::MenuItem> items;
  for (const auto& entry : menuEntries()) {
    if ((mask & entry.bit) == 0) continue;
    const auto perform = entry.perform;
    const std::string action = entry.action;
    // The closure holds the cell weakly and asks canPerformAction again at the moment of the pick:
    // by then the cell may be gone, or its message's mask may no longer hold the bit.
    items.push_back({IMBundleManager::localizedText(entry.title), action, [weak, perform, action] {
                       // The platform asks the responder before sending it the action.
                       if (const auto cell = weak.lock(); cell && cell->canPerformAction(action))
                         ((*cell).*perform)();
                     }});
  }
  showMenuItems(std::move(items));
}

void MessageCell::showMenuItems(std::vector<plat::MenuItem> items) {
  if (items.empty()) return;
  chatContentView_->setContentBackgroundHighlighted(true);
  becomeFirstResponder();
  auto& menu = plat::MenuController::sharedMenuController();
  menu.setMenuItems(std::move(items));
  const auto self = weak_from_this().lock();
  // The bubble's bounds are converted into the cell's coordinates because the cell is the view
  // handed over with the rectangle.
  menu.setTargetRect(
      chatContentView_->longPressView()->convertRectTo(chatContentView_->longPressView()->bounds(), this),
      self ? std::static_pointer_cast<plat::View>(self) : nullptr);
  menu.setMenuVisible(true, true);
}

// The delegate is called only if it exists, the bit has a table row and the delegate lists that
// bit; the event is tracked under the same conditions, so an unanswered pick is not counted.
// Collect has no analytics name and goes to the delegate untracked.
void MessageCell::menuAction(std::uint64_t bit) {
  const auto maker = delegate();
  const auto* entry = entryOf(bit);
  if (maker && entry && (maker->menuActionsAnswered() & bit) != 0) {
    if (entry->analytics) IMTrackEventManager::trackingEventName("IM_msgcell_operate", entry->analytics);
    switch (bit) {
      case IMSMessageMenuTypeCopy:
        maker->menuItemCopy(*this);
        break;
      case IMSMessageMenuTypeCopyText:
        maker->menuItemCopyText(*this);
        break;
      case IMSMessageMenuTypeForward:
        maker->menuItemForward(*this);
        break;
      case IMSMessageMenuTypeDelete:
        maker->menuItemDelete(*this);
        break;
      case IMSMessageMenuTypeErpTask:
        maker->menuItemErpTask(*this);
        break;
      case IMSMessageMenuTypeSaveToNetDisk:
        maker->menuItemSaveToNetDisk(*this);
        break;
      case IMSMessageMenuTypeRecall:
        maker->menuItemRecall(*this);
        break;
      case IMSMessageMenuTypeCollection:
        maker->menuItemCollection(*this);
        break;
      default:
        break;
    }
  }
  // Outside the condition on purpose: it undoes the highlight set by showMenuItems, even when no
  // delegate took the pick.
  setContentViewBackgroundImageIsHighlight(false);
}

void MessageCell::menuItemCopy() {
  menuAction(IMSMessageMenuTypeCopy);
}
void MessageCell::menuItemCopyText() {
  menuAction(IMSMessageMenuTypeCopyText);
}
void MessageCell::menuItemForward() {
  menuAction(IMSMessageMenuTypeForward);
}
void MessageCell::menuItemDelete() {
  menuAction(IMSMessageMenuTypeDelete);
}
void MessageCell::menuItemErpTask() {
  menuAction(IMSMessageMenuTypeErpTask);
}
void MessageCell::menuItemSaveToNetDisk() {
  menuAction(IMSMessageMenuTypeSaveToNetDisk);
}
void MessageCell::menuItemRecall() {
  menuAction(IMSMessageMenuTypeRecall);
}
void MessageCell::menuItemCollection() {
  menuAction(IMSMessageMenuTypeCollection);
}

void MessageCell::setContentViewBackgroundImageIsHighlight(bool highlighted) {
  chatContentView_->setContentBackgroundHighlighted(highlighted);
}

void MessageCell::resendButtonDidClick() {
  if (const auto maker = delegate()) maker->resendMessage(*this);
}

// Reads the side from the content view, so it gives the right pictures only once showMessage has
// set the alignment; willShowMessage is late enough. Call it for each message, as a reused cell
// may change sides.
void MessageCell::showPictureBubble() {
  const plat::EdgeInsets caps{19, 20, 20, 24};
  const std::string side = isOwnLayout() ? "me" : "other";
  chatContentView_->setContentBackgroundImage(zxu_stretchableImageWithCapInsets(
      IMBundleManager::imageNamed("chat_dialog_bg_" + side + "_pic_normal.png"), caps));
  chatContentView_->setContentBackgroundHighlightImage(zxu_stretchableImageWithCapInsets(
      IMBundleManager::imageNamed("chat_dialog_bg_" + side + "_pic_pressed.png"), caps));
}
