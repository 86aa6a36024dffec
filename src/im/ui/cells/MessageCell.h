#pragma once
// The base of every chat message cell: it owns the bubble content view, binds the cell to one
// message at a time and reports what the person does with it to its delegate, the cell handler
// that made it.
//
// Showing a message (showMessage) always runs the same sequence: the name font, the message, the
// layout side (own exactly when the signed-in user sent it and it is not a system notice), the
// subclass's willShowMessage (which fills the bubble and sets its size), the sender's avatar
// unless a layer draws its own, the bubble size clamped to at least 50 × 40 and at most the
// widest bubble of the screen, the content view's layout, the sender's name and the content
// view's frame, the sending state, and the subclass's didShowMessage.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "im/sdk/conversation/IMSFile.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/ui/cells/ChatContentView.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TableViewCell.h"

class MessageCell;

// What a message cell reports to the handler that made it. Every call is optional: the defaults
// do nothing. A menu action reaches the delegate (with its analytics event) only when the
// delegate names its bit in menuActionsAnswered().
class MessageCellDelegate {
 public:
  virtual ~MessageCellDelegate() = default;
  // The menu bits (IMSMessageMenuType) whose actions this delegate implements.
  virtual std::uint64_t menuActionsAnswered() const { return 0; }
  virtual void menuItemCopy(MessageCell& /*cell*/) {}
  virtual void menuItemCopyText(MessageCell& /*cell*/) {}
  virtual void menuItemForward(MessageCell& /*cell*/) {}
  virtual void menuItemDelete(MessageCell& /*cell*/) {}
  virtual void menuItemErpTask(MessageCell& /*cell*/) {}
  virtual void menuItemSaveToNetDisk(MessageCell& /*cell*/) {}
  virtual void menuItemRecall(MessageCell& /*cell*/) {}
  virtual void menuItemCollection(MessageCell& /*cell*/) {}
  virtual void avatarDidClick(MessageCell& /*cell*/) {}
  virtual void avatarLongPress(MessageCell& /*cell*/) {}
  virtual void actionTapOnChatContentView(MessageCell& /*cell*/) {}
  // The resend button of a failed message.
  virtual void resendMessage(MessageCell& /*cell*/) {}
  // Asked each time the cell shows a message: false lets the cell load the sender's avatar. A
  // delegate without an answer of its own keeps the avatar as it is.
  virtual bool setAvatarImageViewCustomized(CircleAvatarView& /*avatar*/,
                                            const IMSMessage::Ptr& /*message*/) {
    return true;
  }
};

class MessageCell : public plat::TableViewCell {
 public:
  MessageCell(Style style, std::string reuseIdentifier);
  ~MessageCell() override;
  std::string className() const override { return "MessageCell"; }

  // The menu needs the cell as first responder.
  bool canBecomeFirstResponder() const override { return true; }
  // True exactly for the eight menu actions ("menuItemCopy:", ...) whose bit the message's mask
  // holds now.
  bool canPerformAction(std::string_view action) const;

  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // The widest bubble on this screen: 265 at a width of 375, 219 at 320, 311 at 414 (each within
  // 1 point), otherwise the width - 320 + 210.
  static double getmaxMessageCellWidth();

  void showMessage(const IMSMessage::Ptr& message);
  // Own messages: status 3 shows the resend button, other statuses but 2 the spinner; incoming
  // messages and status 2 show neither.
  virtual void updateMessageStatus(const IMSMessage::Ptr& message);
  virtual void willShowMessage(const IMSMessage::Ptr& /*message*/) {}
  virtual void didShowMessage(const IMSMessage::Ptr& /*message*/) {}
  // Draws the transfer state of the message's file.
  virtual void showFileTransmiting(const IMSMessage::Ptr& /*message*/,
                                   const std::shared_ptr<IMSFile>& /*file*/) {}
  // Applies the message's sending state again.
  void resumeMessageState();

  // One item per bit of the message's mask, in the order copy, copy text, forward, collect,
  // recall, ERP task, cloud disk, delete; shown pointing at the bubble.
  void showLongPressMenu();
  // Nothing for no items; else the bubble takes its pressed look, the cell becomes first
  // responder and the shared menu shows the items at the bubble.
  void showMenuItems(std::vector<plat::MenuItem> items);
  void menuItemCopy();
  void menuItemCopyText();
  void menuItemForward();
  void menuItemDelete();
  void menuItemErpTask();
  void menuItemSaveToNetDisk();
  void menuItemRecall();
  void menuItemCollection();
  void setContentViewBackgroundImageIsHighlight(bool highlighted);

  // The bubble's callbacks: a tap goes to the delegate, a long press shows the menu.
  virtual void tapAction(const IMSMessage::Ptr& message);
  virtual void longPressDidTirger(const IMSMessage::Ptr& message);
  void resendButtonDidClick();

  const IMSMessage::Ptr& message() const { return message_; }
  void setMessage(IMSMessage::Ptr message) { message_ = std::move(message); }
  const std::shared_ptr<ChatContentView>& chatContentView() const { return chatContentView_; }
  std::shared_ptr<MessageCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MessageCellDelegate> delegate) { delegate_ = std::move(delegate); }
  unsigned long contentType() const { return chatContentView_->contentType(); }
  void setContentType(unsigned long type) { chatContentView_->setContentType(type); }
  std::uint64_t menuTypeMask = 0;

 protected:
  // Own: the content view lays the user's side out.
  bool isOwnLayout() const { return chatContentView_->contentAlignment() != 0; }
  // The picture-style bubble of the side (the picture, video and link cells): "chat_dialog_bg_
  // me|other_pic_normal|pressed.png" stretched with caps 19, 20, 20, 24.
  void showPictureBubble();

 private:
  // The content view's callbacks and the resend target, holding the cell weakly; installed once
  // the cell is held by a shared pointer.
  void installCallbacks();
  // Reports the pick and hands it to the delegate when it implements it; the bubble returns to
  // normal in every case.
  void menuAction(std::uint64_t bit);

  std::shared_ptr<ChatContentView> chatContentView_;
  IMSMessage::Ptr message_;
  std::weak_ptr<MessageCellDelegate> delegate_;
  bool callbacksInstalled_ = false;
};
