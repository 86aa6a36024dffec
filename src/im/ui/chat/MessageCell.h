#pragma once
// The message cells as the chat page's cell handlers use them: the base cell (its delegate, its
// content type, the shown message and its bubble view) and the cell classes the handlers make.
// They show a one-line summary of the message and answer a fixed height per class; the bubbles,
// layouts and taps come with the cells' own module.

#include <memory>
#include <string>

#include "im/sdk/conversation/IMSMessage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"

class MessageCell;

// What a message cell reports to the handler that made it.
class MessageCellDelegate {
 public:
  virtual ~MessageCellDelegate() = default;
  virtual void avatarDidClick(MessageCell& cell) = 0;
  virtual void avatarLongPress(MessageCell& cell) = 0;
  virtual void actionTapOnChatContentView(MessageCell& cell) = 0;
  // True when a layer has set the avatar itself.
  virtual bool setAvatarImageViewCustomized(plat::ImageView& avatar, const IMSMessage::Ptr& message) = 0;
};

class MessageCell : public plat::TableViewCell {
 public:
  MessageCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "MessageCell"; }

  static double cellHeightForMsg(const IMSMessage::Ptr& message);
  // Binds the cell to the message and shows it.
  void showMessage(const IMSMessage::Ptr& message);
  // The one-line summary shown for a message.
  static std::string summaryOf(const IMSMessage& message);

  const IMSMessage::Ptr& message() const { return message_; }
  const plat::ViewPtr& chatContentView() const { return chatContentView_; }
  const std::shared_ptr<plat::ImageView>& avatarImageView() const { return avatarImageView_; }
  std::weak_ptr<MessageCellDelegate> delegate;
  unsigned long contentType = 0;

 private:
  IMSMessage::Ptr message_;
  plat::ViewPtr chatContentView_;
  std::shared_ptr<plat::ImageView> avatarImageView_;
};

#define CHAT_CELL_CLASS(Name, Height)                                                     \
  class Name : public MessageCell {                                                       \
   public:                                                                                \
    using MessageCell::MessageCell;                                                       \
    std::string className() const override { return #Name; }                              \
    static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return Height; } \
  }

CHAT_CELL_CLASS(ChatRichTextCell, 64);
CHAT_CELL_CLASS(ChatPlainTextCell, 60);
CHAT_CELL_CLASS(ChatFileCell, 92);
CHAT_CELL_CLASS(ChatLinkCell, 100);
CHAT_CELL_CLASS(IMSVideoMsgCell, 191);
CHAT_CELL_CLASS(SystemMessageCell, 80);
#undef CHAT_CELL_CLASS

class ChatAudioCell : public MessageCell {
 public:
  using MessageCell::MessageCell;
  std::string className() const override { return "ChatAudioCell"; }
  static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return 62; }
  void startAudioAnimation() { isAnimating_ = true; }
  void stopAudioAnimation() { isAnimating_ = false; }
  bool isAudioAnimating() const { return isAnimating_; }

 private:
  bool isAnimating_ = false;
};

class ChatPictureCell : public MessageCell {
 public:
  using MessageCell::MessageCell;
  std::string className() const override { return "ChatPictureCell"; }
  static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return 142; }
  std::weak_ptr<void> picDelegate;
};

class ChatBoxCell : public MessageCell {
 public:
  using MessageCell::MessageCell;
  std::string className() const override { return "ChatBoxCell"; }
  static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return 120; }
  std::weak_ptr<void> boxDelegate;
};

class PublicMsgCell : public MessageCell {
 public:
  using MessageCell::MessageCell;
  std::string className() const override { return "PublicMsgCell"; }
  static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return 210; }
  // Lays the article's views out again.
  void createSubViews();
  std::weak_ptr<void> actionDelegate;
};

class IMSShakeWindowMsgCell : public MessageCell {
 public:
  using MessageCell::MessageCell;
  std::string className() const override { return "IMSShakeWindowMsgCell"; }
  static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return 50; }
  static std::string identifier() { return "IMSShakeWindowMsgCell"; }
};

// The cell of dynamic (notice) texts; the page draws recalled messages with it.
class ChatDynamicTextCell : public MessageCell {
 public:
  using MessageCell::MessageCell;
  std::string className() const override { return "ChatDynamicTextCell"; }
  static double cellHeightForMsg(const IMSMessage::Ptr& /*message*/) { return 40; }
  plat::ViewPtr titleBackgroundView() const { return chatContentView(); }
};
