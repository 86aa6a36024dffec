#pragma once
// The chain of cell handlers of the chat page. Each handler knows one family of message classes:
// it answers the height and the cell of the messages it recognises (a subclass of a listed
// class matches too) and hands every other message to its successor; past the tail the answer
// is height 0 and no cell. The handler that made a cell is that cell's delegate.

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

 protected:
  // The successor's answers, or the base's past the tail.
  double successorHeight(const IMSMessage::Ptr& message);
  plat::TableViewCellPtr successorCell(const IMSMessage::Ptr& message, plat::TableView& table);
  // The page's content type (0 once the page is gone).
  unsigned long pageContentType() const;
  // A queued cell of the page's table under the identifier when it is of class Cell.
  template <class Cell>
  std::shared_ptr<Cell> dequeue(const std::string& identifier) const;

 private:
  std::weak_ptr<MessageViewController> controller_;
  std::shared_ptr<CellHandler> successor_;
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

class PictureCellHandler : public FamilyCellHandler, public ChatPictureCellDelegate {
 public:
  using FamilyCellHandler::FamilyCellHandler;
  std::string className() const override { return "PictureCellHandler"; }
  // The photo browser comes with the picture handler's own behaviour.
  void chatImageDidClick(const IMSMessage::Ptr& /*message*/,
                         const std::shared_ptr<plat::ImageView>& /*view*/) override {}

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};

class RichTextCellHandler : public FamilyCellHandler {
 public:
  using FamilyCellHandler::FamilyCellHandler;
  std::string className() const override { return "RichTextCellHandler"; }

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

class AudioCellHandler : public FamilyCellHandler, public AudioControlDelegate {
 public:
  using FamilyCellHandler::FamilyCellHandler;
  std::string className() const override { return "AudioCellHandler"; }
  // The voice message playing, whose cell shows the playing animation.
  IMSMessage::Ptr playMsg;
  bool isNeedAutoPlayNext = false;
  // Stops playback, then passes the call on.
  void clearState() override;
  void stopPlayAudio() override;

 protected:
  bool recognises(const IMSMessage& message) const override;
  double heightOf(const IMSMessage::Ptr& message) const override;
  plat::TableViewCellPtr cellOf(const IMSMessage::Ptr& message) override;
};
