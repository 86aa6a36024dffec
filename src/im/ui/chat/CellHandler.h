#pragma once
// The chain of cell handlers of the chat page. Each handler knows one family of message classes:
// it answers the height and the cell of the messages it recognises (a subclass of a listed
// class matches too) and hands every other message to its successor; past the tail the answer
// is height 0 and no cell. The handler that made a cell is that cell's delegate.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "im/sdk/contacts/model/GroupModels.h"
#include "im/sdk/conversation/IMSMessage.h"
#include "im/ui/cells/ChatAudioCell.h"
#include "im/ui/cells/ChatBoxCell.h"
#include "im/ui/cells/ChatDynamicTextCell.h"
#include "im/ui/cells/ChatPictureCell.h"
#include "im/ui/cells/ChatPlainTextCell.h"
#include "im/ui/cells/ChatRichTextCell.h"
#include "im/ui/cells/IMSLinkMessageCell.h"
#include "im/ui/cells/IMSShakeWindowMsgCell.h"
#include "im/ui/cells/IMSVideoMsgCell.h"
#include "im/ui/cells/MessageCell.h"
#include "im/ui/cells/PublicMsgCell.h"
#include "im/ui/chat/ChatDecorators.h"
#include "im/ui/shell/IMTimeText.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class IMSConversation;
class MessageViewController;

class CellHandler : public MessageCellDelegate, public std::enable_shared_from_this<CellHandler> {
 public:
  CellHandler(const std::shared_ptr<MessageViewController>& controller,
              std::shared_ptr<CellHandler> successor);
  ~CellHandler() override = default;
  virtual std::string className() const { return "CellHandler"; }

  std::shared_ptr<MessageViewController> controller() const { return controller_.lock(); }
  const std::shared_ptr<CellHandler>& successor() const { return successor_; }

  virtual double cellHeightForMessage(const IMSMessage::Ptr& message);
  virtual plat::TableViewCellPtr cellRowForMessage(const IMSMessage::Ptr& message, plat::TableView& table);
  // The base keeps the row: no handler of the page's chains acts on a selection.
  virtual void didSelectRow(const IMChatRow& row);
  // Runs down the whole chain.
  virtual void clearState();

  void avatarDidClick(MessageCell& cell) override;
  void avatarLongPress(MessageCell& cell) override;
  void actionTapOnChatContentView(MessageCell& /*cell*/) override {}
  bool setAvatarImageViewCustomized(CircleAvatarView& avatar, const IMSMessage::Ptr& message) override;

  // Tells the recent list the conversation's last message: the last message row, if any.
  void notifyRecentChangeForLastMsg();
  void notifyRecentChange(const IMSMessage::Ptr& message);
  // Asks the decorators, on a global queue, to compare the stored last message with the list.
  void checkLastMessage(const IMSMessage::Ptr& message);

  // ---- The long-press menu and resend, the same for every handler ----
  std::uint64_t menuActionsAnswered() const override;
  // Both leave the body (after the header block) on the pasteboard with smiley codes as their
  // bracketed tips.
  void menuItemCopy(MessageCell& cell) override;
  void menuItemCopyText(MessageCell& cell) override;
  void menuItemForward(MessageCell& cell) override;
  // Removes the row (and a time tip left alone above it), then deletes the stored message on a
  // global queue and tells the recent list when it was the last one.
  void menuItemDelete(MessageCell& cell) override;
  void menuItemErpTask(MessageCell& cell) override;
  void menuItemSaveToNetDisk(MessageCell& cell) override;
  // A recalled file's shared entry is deleted only once the recall succeeded.
  void menuItemRecall(MessageCell& cell) override;
  void menuItemCollection(MessageCell& cell) override;
  // Takes the failed row out, deletes it, and 0.3 s later sends the same message again.
  void resendMessage(MessageCell& cell) override;

  // The contact picker (options 35, single choice) whose rows confirm and forward the message.
  void chatCellForwardingClick(const IMSMessage::Ptr& message);
  // Moves to the target chat (the stack becomes [first page, target page]) and sends a copy of
  // the message there; the source conversation keeps its own object.
  void forwardingMessage(const IMSMessage::Ptr& message,
                         const std::shared_ptr<IMSConversation>& conversation);
  void addMessageToCollection(const IMSMessage::Ptr& message, const std::string& name,
                              const std::string& icon);

  // The body of a message content: what follows the first blank line, else the whole text.
  static std::string contentBody(const std::string& content);
  // The page address that saves the file or picture to the cloud disk; nothing for other classes
  // or a body that cannot be read.
  static std::optional<std::string> netDiskSaveAddress(const IMSMessage& message);

 protected:
  // Whether the signed-in user sent the message.
  static bool isOwnMessage(const IMSMessage& message);
  // The row of the message in the page's list (the first equal message).
  std::optional<std::size_t> rowOfMessage(const IMSMessage::Ptr& message) const;
  // The successor's answers, or the base's past the tail.
  double successorHeight(const IMSMessage::Ptr& message);
  plat::TableViewCellPtr successorCell(const IMSMessage::Ptr& message, plat::TableView& table);
  // The page's content type (0 once the page is gone).
  unsigned long pageContentType() const;
  // A queued cell of the page's table under the identifier when it is of class Cell (two
  // families share an identifier: a queued cell of the other class is not ours to reuse).
  template <class Cell>
  std::shared_ptr<Cell> dequeue(const std::string& identifier) const {
    return std::dynamic_pointer_cast<Cell>(dequeueCell(identifier));
  }
  // A queued cell of class Cell, or a new one of subtitle style; `made` tells which.
  template <class Cell>
  std::shared_ptr<Cell> reuseOrMake(const std::string& identifier, bool& made) const {
    auto queued = dequeue<Cell>(identifier);
    made = !queued;
    return queued ? queued : std::make_shared<Cell>(plat::TableViewCell::Style::Subtitle, identifier);
  }
  plat::TableViewCellPtr dequeueCell(const std::string& identifier) const;

 private:
  struct Removal {
    bool removed = false;
    bool wasLast = false;
    IMChatRows::size_type remaining = 0;
    IMSMessage::Ptr newLast;
  };
  // Takes the message's row, and its lone time tip, out of the list and the table.
  Removal removeMessageRow(const IMSMessage::Ptr& message);
  // Whether a resend of the message waits for its delete to be answered.
  bool isBeingResent(const IMSMessage::Ptr& message) const;
  void resendAnswered(const IMSMessage::Ptr& message);
  void confirmForward(const std::string& name, std::function<void()> confirmed);
  void showToast(const std::string& key) const;

  std::weak_ptr<MessageViewController> controller_;
  std::shared_ptr<CellHandler> successor_;
  std::vector<IMSMessage::Ptr> resending_;
};

// A handler of one family: the chain rule over a recognition test.
class FamilyCellHandler : public CellHandler {
 public:
  using CellHandler::CellHandler;
  double cellHeightForMessage(const IMSMessage::Ptr& message) override;
  plat::TableViewCellPtr cellRowForMessage(const IMSMessage::Ptr& message, plat::TableView& table) override;

 protected:
  virtual bool recognises(const IMSMessage& message) const = 0;
  virtual double heightOf(const IMSMessage::Ptr& message) const = 0;
  virtual plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) = 0;
};

#define CHAT_CELL_HANDLER(Name)                                             \
  class Name : public FamilyCellHandler {                                   \
   public:                                                                  \
    using FamilyCellHandler::FamilyCellHandler;                             \
    std::string className() const override { return #Name; }                \
                                                                            \
   protected:                                                               \
    bool recognises(const IMSMessage& message) const override;              \
    double heightOf(const IMSMessage::Ptr& message) const override;         \
    plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override; \
  }

CHAT_CELL_HANDLER(IMSShakeWindowMsgCellHandler);
CHAT_CELL_HANDLER(DynamicCellHandler);
#undef CHAT_CELL_HANDLER

// Link messages: a tap on the card opens its address from the chat page.
class IMSLinkMessageCellHandler : public FamilyCellHandler, public IMSLinkMessageCellDelegate {
 public:
  using FamilyCellHandler::FamilyCellHandler;
  std::string className() const override { return "IMSLinkMessageCellHandler"; }
  // Ends editing and opens the address: a page, or an "event://" address as a container event
  // when outside content may raise it.
  void onClickLinkMessageCell(IMSLinkMessageCell& cell, const std::string& url) override;

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};

// Box messages: markup whose elements can open pages. Its cells are queued under the plain-text
// cells' identifier, so a queued cell of the other class is never taken for one of its own.
class BoxCellHandler : public FamilyCellHandler, public ChatBoxCellDelegate {
 public:
  using FamilyCellHandler::FamilyCellHandler;
  std::string className() const override { return "BoxCellHandler"; }
  // Ends editing and opens the address: a page, or an "event://" address as a container event
  // when outside content may raise it.
  void goPage(const std::string& address) override;

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};

// Official-account articles: an item opens its article's address.
class PublicMsgCellHandler : public FamilyCellHandler, public PublicMsgDelegate {
 public:
  using FamilyCellHandler::FamilyCellHandler;
  std::string className() const override { return "PublicMsgCellHandler"; }
  // Reports "IM_public_detail" / "阅读全文" and opens the item's action, percent-escaped.
  void publicMsg(const std::shared_ptr<IMSArticleMessage>& message, std::size_t index) override;

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};

// Video messages, the last link of every chain: a tap plays a video that is on the device and
// downloads one that is not.
class IMSVideoMsgCellHandler : public FamilyCellHandler, public IMSVideoMsgCellDelegate {
 public:
  // Makes the video player page for a file address ("file://..."): the media module's play
  // page, unless another maker is set here (tests; an empty one puts the play page back).
  using PlayerMaker = std::function<plat::ViewControllerPtr(const std::string& videoURL)>;
  static void setPlayerMaker(PlayerMaker maker);

  using FamilyCellHandler::FamilyCellHandler;
  std::string className() const override { return "IMSVideoMsgCellHandler"; }
  // 1: plays the file; 0: starts its download; 2 (transferring): nothing.
  void onClickCell(IMSVideoMsgCell& cell, long currentStatus) override;

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};

class PlainTextCellHandler : public FamilyCellHandler {
 public:
  using FamilyCellHandler::FamilyCellHandler;
  std::string className() const override { return "PlainTextCellHandler"; }

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};

class GroupPlainTextCellHandler : public PlainTextCellHandler {
 public:
  using PlainTextCellHandler::PlainTextCellHandler;
  std::string className() const override { return "GroupPlainTextCellHandler"; }
  std::optional<IMSGroup> groupInfo;
};
