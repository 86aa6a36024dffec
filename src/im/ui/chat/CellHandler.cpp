/*
 * Picks the table cell and row height for each chat message through a chain of handlers. A handler
 * built on FamilyCellHandler tests the message's class, or a custom type string, and either serves
 * the message itself or passes it to its successor; past the last one the answer is height 0 and
 * no cell. Cells report taps back to the handler that set itself as their delegate, and the
 * handler opens pages, players or downloads through the chat page. The page can be absent at any
 * call, so methods fetch it with controller() and test it before use.
 */
#include "im/ui/chat/CellHandler.h"

#include <mutex>

#include "container/KQPWendel.h"
#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSStreamMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/ui/chat/IMSKeywordDetectionDataSource.h"
#include "im/ui/chat/MessageViewController.h"
#include "im/ui/shell/CommonMethods.h"
#include "im/ui/shell/IMTrackEventManager.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/net/URLEncoding.h"
#include "uikit/QYVNavigationExtensions.h"
#include "uikit/media/video/QYVVideoPlayViewController.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

namespace {

constexpr const char* kSourceControllerKey = "KEY_CMP_SRC_CONTROLLER";

// A dynamic_cast also accepts classes derived from T. In a chain, a handler for a base class
// therefore takes derived messages too if it stands before their own handler.
template <class T>
bool isKind(const IMSMessage& message) {
  return dynamic_cast<const T*>(&message) != nullptr;
}

// Yields 0 when there is no current user or no user record, so callers get a plain number and need
// no null test.
std::uint64_t signedInUid() {
  const auto current = UCManager::getCurrentUser();
  const auto user = current ? current->user() : nullptr;
  return user ? user->uid() : 0;
}

}  // namespace

CellHandler::CellHandler(const std::shared_ptr<MessageViewController>& controller,
                         std::shared_ptr<CellHandler> successor)
    : controller_(controller), successor_(std::move(successor)) {}

// The base versions of the height and cell methods answer "nothing" without asking the successor.
// A subclass that leaves them as they are ends the chain at its own place; forwarding happens
// through successorHeight and successorCell.
double CellHandler::cellHeightForMessage(const IMSMessage::Ptr& /*message*/) {
  return 0;
}

plat::TableViewCellPtr CellHandler::cellRowForMessage(const IMSMessage::Ptr& /*message*/,
                                                      plat::TableView& /*table*/) {
  return nullptr;
}

void CellHandler::didSelectRow(const IMChatRow& /*row*/) {}

// Runs down the whole chain one successor at a time. An override that holds state of its own has
// to call this version as well, or the handlers after it are not cleared.
void CellHandler::clearState() {
  if (successor_) successor_->clearState();
}

double CellHandler::successorHeight(const IMSMessage::Ptr& message) {
  return successor_ ? successor_->cellHeightForMessage(message) : 0;
}

plat::TableViewCellPtr CellHandler::successorCell(const IMSMessage::Ptr& message, plat::TableView& table) {
  return successor_ ? successor_->cellRowForMessage(message, table) : nullptr;
}

unsigned long CellHandler::pageContentType() const {
  const auto page = controller();
  return page ? page->contentType : 0;
}

// Takes from the page's own table view, not from a table handed in by a caller. Null means no
// page, no table or nothing to reuse; makeOrReuse answers a null cell by building a new one.
plat::TableViewCellPtr CellHandler::dequeueCell(const std::string& identifier) const {
  const auto page = controller();
  if (!page || !page->tableView()) return nullptr;
  return page->tableView()->dequeueReusableCell(identifier);
}

void CellHandler::avatarDidClick(MessageCell& cell) {
  const auto& message = cell.message();
  if (!message) return;
  // The sender's URI is read as a number and compared with the signed-in uid: a URI that reads as
  // 1001 counts as "mine" when user 1001 is signed in. The result only chooses the tracking label;
  // the decorator gets the same call either way.
  const bool mine = zxu_unsignedLongLongValue(message->sender->uriString()) == signedInUid();
  // Tracked before the page is looked up, so the tap is counted even when no decorator is there to
  // handle it.
  IMTrackEventManager::trackingEventName("IM_private_talk_news", mine ? "我的主页" : "TA的主页");
  if (const auto page = controller(); page && page->imDecoratorController())
    page->imDecoratorController()->avatarDidClickOnMessage(message);
}

void CellHandler::avatarLongPress(MessageCell& cell) {
  if (const auto page = controller(); page && page->imDecoratorController())
    page->imDecoratorController()->avatarLongPressOnMessage(cell.message());
}

// False covers two cases: no page or decorator is present, or the decorator declined to customize
// the avatar.
bool CellHandler::setAvatarImageViewCustomized(CircleAvatarView& avatar, const IMSMessage::Ptr& message) {
  const auto page = controller();
  return page && page->imDecoratorController() &&
         page->imDecoratorController()->setAvatarImageViewCustomized(avatar, message);
}

// Walks the rows from the end, since arrChatMsg also holds rows that are not messages. With rows
// message A, message B, then a row of another kind, get_if gives null for the last one and B is
// reported. Null messages are skipped too, and if no message is found nothing is reported.
void CellHandler::notifyRecentChangeForLastMsg() {
  const auto page = controller();
  if (!page) return;
  for (auto row = page->arrChatMsg.rbegin(); row != page->arrChatMsg.rend(); ++row)
    if (const auto* message = std::get_if<IMSMessage::Ptr>(&*row); message && *message) {
      notifyRecentChange(*message);
      return;
    }
}

void CellHandler::notifyRecentChange(const IMSMessage::Ptr& message) {
  if (const auto page = controller(); page && page->imDecoratorController())
    page->imDecoratorController()->notifyRecentChange(message);
}

// The decorator is looked up on the calling thread, and only the check itself runs on the global
// queue. The block holds the decorator weakly, so a waiting check doesn't prolong its life and
// does nothing once it is gone. The message is captured as a shared pointer and stays alive until
// the block has run.
void CellHandler::checkLastMessage(const IMSMessage::Ptr& message) {
  const auto page = controller();
  if (!page) return;
  std::weak_ptr<MessageDecorator> head = page->imDecoratorController();
  plat::DispatchQueue::global()->async([head, message] {
    if (const auto decorator = head.lock()) decorator->checkRecentLastMessage(message);
  });
}

// ---- the family

double FamilyCellHandler::cellHeightForMessage(const IMSMessage::Ptr& message) {
  if (message && recognises(*message)) return heightOf(message);
  return successorHeight(message);
}

plat::TableViewCellPtr FamilyCellHandler::cellRowForMessage(const IMSMessage::Ptr& message,
                                                            plat::TableView& table) {
  if (message && recognises(*message)) return cellOf(message);
  return successorCell(message, table);
}

namespace {

// A queued cell of the class, or a new one of subtitle style; `made` tells which.
template <class Cell>
std::shared_ptr<Cell> makeOrReuse(std::shared_ptr<Cell> queued, const std::string& identifier, bool& made) {
  // Callers read this flag to do setup that a cell needs just once, such as setting its delegates.
  made = !queued;
  return queued ? queued : std::make_shared<Cell>(plat::TableViewCell::Style::Subtitle, identifier);
}

}  // namespace

// Defines heightOf by asking the cell class, with no cell instance built for measuring. The cell
// class must offer cellHeightForMsg as a static function taking the message pointer.
#define HANDLER_HEIGHT(Handler, Cell)                              \
  double Handler::heightOf(const IMSMessage::Ptr& message) const { \
    return Cell::cellHeightForMsg(message);                        \
  }

bool BoxCellHandler::recognises(const IMSMessage& m) const {
  return isKind<IMSBoxMessage>(m);
}
HANDLER_HEIGHT(BoxCellHandler, ChatBoxCell)
plat::TableViewCellPtr BoxCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  auto cell = makeOrReuse(dequeue<ChatBoxCell>("ChatPlainTextCell"), "ChatPlainTextCell", made);
  // Delegates and content type are set only on a new cell; a reused one keeps what it was given
  // when it was made. shared_from_this requires that a shared_ptr already owns the handler,
  // otherwise it throws.
  if (made) {
    cell->setDelegate(weak_from_this());
    cell->boxDelegate = std::static_pointer_cast<BoxCellHandler>(shared_from_this());
    cell->setContentType(pageContentType());
  }
  cell->showMessage(message);
  return cell;
}

// Ends text editing before leaving, but only if the view is already loaded. The page travels in
// the context dictionary under kSourceControllerKey, so the navigation code can tell where the
// request came from.
void BoxCellHandler::goPage(const std::string& address) {
  const auto page = controller();
  if (!page) return;
  if (page->isViewLoaded()) page->view()->endEditing(true);
  ZXU_LOG_INFO("[zad.av.uvariz.ed.ui] gopage:{}", address);
  CommonMethods::goPageWithContext(
      plat::Value::dictionary(
          {{kSourceControllerKey, plat::Value(std::static_pointer_cast<plat::Object>(page))}}),
      address);
}

bool IMSLinkMessageCellHandler::recognises(const IMSMessage& m) const {
  return isKind<IMSLinkMessage>(m);
}
HANDLER_HEIGHT(IMSLinkMessageCellHandler, IMSLinkMessageCell)
plat::TableViewCellPtr IMSLinkMessageCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  auto cell = makeOrReuse(dequeue<IMSLinkMessageCell>(IMSLinkMessageCell::identifier()),
                          IMSLinkMessageCell::identifier(), made);
  // Delegates and content type are set on every pass, for reused cells as well, so the cell
  // follows this handler and the page's present content type.
  cell->setDelegate(weak_from_this());
  cell->linkDelegate = std::static_pointer_cast<IMSLinkMessageCellHandler>(shared_from_this());
  cell->setContentType(pageContentType());
  cell->showMessage(message);
  return cell;
}

// The url goes on unchanged, while publicMsg percent-escapes its address before opening it.
void IMSLinkMessageCellHandler::onClickLinkMessageCell(IMSLinkMessageCell& /*cell*/, const std::string& url) {
  const auto page = controller();
  if (!page) return;
  if (page->isViewLoaded()) page->view()->endEditing(true);
  CommonMethods::goPageWithContext(
      plat::Value::dictionary(
          {{kSourceControllerKey, plat::Value(std::static_pointer_cast<plat::Object>(page))}}),
      url);
}

bool PublicMsgCellHandler::recognises(const IMSMessage& m) const {
  return isKind<IMSArticleMessage>(m);
}
HANDLER_HEIGHT(PublicMsgCellHandler, PublicMsgCell)
plat::TableViewCellPtr PublicMsgCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  auto cell = makeOrReuse(dequeue<PublicMsgCell>("PublicSrvCell"), "PublicSrvCell", made);
  if (made) cell->actionDelegate = std::static_pointer_cast<PublicMsgCellHandler>(shared_from_this());
  // The list is copied into a local before the loop, because removing a view changes the parent's
  // own list. Clearing comes before createSubViews, which runs for new and reused cells alike;
  // without it a reused cell would pile new views on the old ones.
  const auto subviews = cell->contentView()->subviews();
  for (const auto& view : subviews)
    view->removeFromSuperview();
  cell->createSubViews();
  cell->showMessage(message);
  return cell;
}

void PublicMsgCellHandler::publicMsg(const std::shared_ptr<IMSArticleMessage>& message, std::size_t index) {
  // Counted before the checks, so a tap with a missing message or a bad index is still tracked.
  IMTrackEventManager::trackingEventName("IM_public_detail", "阅读全文");
  // The index comes from the cell and is zero-based: with 3 items, 0 to 2 pass and 3 is refused.
  if (!message || index >= message->items.size()) return;
  const auto page = controller();
  if (!page) return;
  // Escapes what may not stand in an address and keeps escapes already there.
  const std::string address =
      plat::percentEscape(message->items[index].action.value_or(""), "!*'();:@&=+$,/?#[]-_.~%");
  KQPWendel::instance()->goPage(
      plat::Value::dictionary(
          {{kSourceControllerKey, plat::Value(std::static_pointer_cast<plat::Object>(page))}}),
      address);
}

bool IMSShakeWindowMsgCellHandler::recognises(const IMSMessage& m) const {
  const auto* custom = dynamic_cast<const IMSCustomMessage*>(&m);
  // The comparison is between optionals, so a custom message without a type compares unequal and
  // goes on to the successor.
  return custom && custom->customType == std::optional<std::string>("SHAKE_WINDOW");
}
HANDLER_HEIGHT(IMSShakeWindowMsgCellHandler, IMSShakeWindowMsgCell)
plat::TableViewCellPtr IMSShakeWindowMsgCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  const std::string identifier = IMSShakeWindowMsgCell::identifier();
  auto cell = makeOrReuse(dequeue<IMSShakeWindowMsgCell>(identifier), identifier, made);
  cell->setDelegate(weak_from_this());
  cell->setContentType(pageContentType());
  cell->showMessage(message);
  return cell;
}

bool PlainTextCellHandler::recognises(const IMSMessage& m) const {
  return isKind<IMSTextMessage>(m);
}
HANDLER_HEIGHT(PlainTextCellHandler, ChatPlainTextCell)
plat::TableViewCellPtr PlainTextCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  auto cell = makeOrReuse(dequeue<ChatPlainTextCell>("ChatPlainTextCell"), "ChatPlainTextCell", made);
  if (made) {
    cell->setDelegate(weak_from_this());
    cell->setContentType(pageContentType());
  }
  cell->showMessage(message);
  return cell;
}

namespace {
plat::ViewControllerPtr mediaPlayPage(const std::string& url) {
  return std::make_shared<QYVVideoPlayViewController>(url);
}

// One maker is shared by all video handlers. It sits in a function-local static, created on first
// use with mediaPlayPage as its starting value.
IMSVideoMsgCellHandler::PlayerMaker& playerMaker() {
  static IMSVideoMsgCellHandler::PlayerMaker maker = mediaPlayPage;
  return maker;
}
}  // namespace

// Passing an empty maker restores the built-in player page, so the stored function stays callable.
void IMSVideoMsgCellHandler::setPlayerMaker(PlayerMaker maker) {
  playerMaker() = maker ? std::move(maker) : PlayerMaker(mediaPlayPage);
}

bool IMSVideoMsgCellHandler::recognises(const IMSMessage& m) const {
  return isKind<IMSVideoMessage>(m);
}
HANDLER_HEIGHT(IMSVideoMsgCellHandler, IMSVideoMsgCell)
plat::TableViewCellPtr IMSVideoMsgCellHandler::cellOf(const IMSMessage::Ptr& message) {
  bool made = false;
  const std::string identifier = IMSVideoMsgCell::identifier();
  auto cell = makeOrReuse(dequeue<IMSVideoMsgCell>(identifier), identifier, made);
  if (made) {
    cell->setDelegate(weak_from_this());
    cell->videoMsgDelegate = std::static_pointer_cast<IMSVideoMsgCellHandler>(shared_from_this());
    cell->setContentType(pageContentType());
  }
  cell->showMessage(message);
  return cell;
}

// The status decides the action: 1 plays the local file, 0 starts the download, and other values
// do nothing. A cell whose message isn't a video, or has no file, is ignored.
void IMSVideoMsgCellHandler::onClickCell(IMSVideoMsgCell& cell, long currentStatus) {
  const auto video = std::dynamic_pointer_cast<IMSVideoMessage>(cell.message());
  const auto file = video ? video->videoFile : nullptr;
  if (!file) return;
  if (currentStatus == 1) {
    const auto page = controller();
    const auto& make = playerMaker();
    if (!page || !make) {
      ZXU_LOG_ERROR("[zad.av.uvariz.ed.ui] no video player to open {}", file->localPath);
      return;
    }
    if (auto player = make("file://" + file->localPath)) qyv_pushViewController(*page, player, true, nullptr);
  } else if (currentStatus == 0) {
    file->download();
  }
}

// System notices and stream messages show as a hint line across the chat. The handler is not the
// cell's delegate: the line takes no taps.
bool DynamicCellHandler::recognises(const IMSMessage& m) const {
  return isKind<IMSSystemMessage>(m) || isKind<IMSStreamMessage>(m);
}
HANDLER_HEIGHT(DynamicCellHandler, ChatDynamicTextCell)
plat::TableViewCellPtr DynamicCellHandler::cellOf(const IMSMessage::Ptr& message) {
  // Needed only as makeOrReuse's output; with no delegate or content type to set, new and reused
  // cells are treated alike.
  bool made = false;
  auto cell = makeOrReuse(dequeue<ChatDynamicTextCell>("ChatDynamicTextCell"), "ChatDynamicTextCell", made);
  cell->showMessage(message);
  return cell;
}
