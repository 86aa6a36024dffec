/*
 * Turns the records of a message list into wired cells, row heights and jumps to other pages. A
 * shared base holds the row count, the tap wiring and the jumps; four subclasses pair it with one
 * cell class and one record type each. The height and cell methods first hand empty data on along
 * the chain; otherwise recordAt finds the record and a cell measures or draws it. Cells are wired
 * when made and only redrawn on reuse, so tap callbacks must not depend on a row; they hold the
 * handler weakly and do nothing once it is gone.
 */
#include "social/forum/messagebox/MyMessageBoxListCellHandlers.h"

#include "container/KQPWendel.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumBaseViewController.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/messagebox/UIMessageBoxComment.h"
#include "social/forum/messagebox/UIMessageBoxInterAction.h"
#include "social/forum/messagebox/UIMessageBoxThread.h"

namespace {

// A cell of the table's queue or a new one, told whether it is new.
template <class Cell>
std::shared_ptr<Cell> dequeue(plat::TableView& tableView, const char* identifier, bool& made) {
  made = false;
  // The cast also turns away a queued cell of another class, and a new one is made instead. That
  // matters because two handlers here use the same identifier, "ReplyMessageCell".
  if (auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCell(identifier))) return cell;
  made = true;
  return std::make_shared<Cell>(plat::TableViewCell::Style::Default, identifier);
}

}  // namespace

long MyMessageBoxListCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                        const plat::Value& data) {
  // One row for each record, whatever the section. Empty data goes on to the base, as in the other
  // methods.
  if (!data.empty()) return static_cast<long>(data.size());
  return ForumBaseCellHandler::numberOfRowsInSection(tableView, section, data);
}

void MyMessageBoxListCellHandler::pushToUserHome(MessageBoxMessageCell& cell) {
  std::weak_ptr<MyMessageBoxListCellHandler> weak = plat::shared(this);
  // The info row reports an unsigned id while goUserHome takes a signed one, hence the cast.
  cell.infoView()->setJumpToUserBlock([weak](std::uint64_t uid) {
    if (const auto self = weak.lock()) self->goUserHome(static_cast<std::int64_t>(uid));
  });
}

// Call this once, on a new cell. The callbacks capture the handler and get the user id or link as
// an argument when the tap happens, so they stay right when the cell is later drawn for another
// row.
void MyMessageBoxListCellHandler::wireCell(MessageBoxMessageCell& cell) {
  pushToUserHome(cell);
  pushToScopeHome(cell);
  std::weak_ptr<MyMessageBoxListCellHandler> weak = plat::shared(this);
  cell.setJumpToUserHome([weak](std::int64_t uid) {
    if (const auto self = weak.lock()) self->goUserHome(uid);
  });
  cell.setJumpToUrl([weak](const std::string& link) {
    if (const auto self = weak.lock()) self->openLink(link);
  });
}

void MyMessageBoxListCellHandler::goUserHome(std::int64_t uid) {
  const auto page = controller();
  plat::Value caller = plat::Value::dictionary();
  // The page or its parent may be missing. The event is then still sent, with an empty caller
  // dictionary.
  if (const auto parent = page ? page->parent() : nullptr)
    caller.set(kSourceControllerKey, plat::Value(parent));
  // The id travels as decimal text: user 42 is sent as "42".
  KQPWendel::instance()->triggerEvent(caller, kAvatarEvent,
                                      plat::Value::dictionary({{"uid", std::to_string(uid)}}));
}

void MyMessageBoxListCellHandler::openLink(const std::string& link) {
  // Trimmed and signed by the jump, which opens only web addresses and fills the credential
  // only for the service hosts: the link was written by another user.
  ForumPostProgress::JumpToWebPageWithUrl(link, controller());
}

// A null post is ignored, so callers may pass a record's post unchecked. An id that is not known
// goes to the jump as an empty string rather than stopping it.
void MyMessageBoxListCellHandler::openPostDetail(const std::shared_ptr<UIForumPostInfo>& post) {
  if (!post) return;
  const auto& summary = post->postInfo.forumSummary;
  ForumPostProgress::JumpToPostDetailWithPostID(post->postInfo.uuid.value_or(""),
                                                summary ? summary->uuid.value_or("") : "", controller());
}

void MyMessageBoxListCellHandler::openReply(const std::shared_ptr<UIForumThreadInfo>& reply) {
  if (reply) ForumPostProgress::JumpToPostCommentWithThreadInfo(reply, controller());
}

// --- praises

MyMessageBoxPraiseCellHandler::MyMessageBoxPraiseCellHandler(
    const std::shared_ptr<ForumBaseViewController>& controller,
    std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : MyMessageBoxListCellHandler(controller, std::move(nextHandler)),
      calculateHeightCell_(std::make_shared<PraiseMessageCell>(plat::TableViewCell::Style::Default, "")) {}

// The measuring cell has the same class as the drawn one, so a change to that cell's layout must
// keep its height calculation in step. A row without a record gets height 0.
double MyMessageBoxPraiseCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                              plat::IndexPath indexPath,
                                                              const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  const auto praise = recordAt<UIMessageBoxInterAction>(data, indexPath);
  return praise ? calculateHeightCell_->calculateCellHeightWithPraise(*praise) : 0;
}

plat::TableViewCellPtr MyMessageBoxPraiseCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                            plat::IndexPath indexPath,
                                                                            const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  bool made = false;
  auto cell = dequeue<PraiseMessageCell>(tableView, kCellIdentifier, made);
  // Wiring follows the made flag alone; a cell from the queue still has the callbacks from when it
  // was made.
  if (made) wireCell(*cell);
  if (const auto praise = recordAt<UIMessageBoxInterAction>(data, indexPath))
    cell->drawCellWithPraiseMessage(*praise);
  return cell;
}

void MyMessageBoxPraiseCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
  // Looks the record up again by row, so the tap acts on the data passed with it and not on what
  // the cell last drew.
  if (const auto praise = recordAt<UIMessageBoxInterAction>(data, indexPath))
    openPostDetail(praise->uiForumPostInfo);
}

// --- mentions

MyMessageBoxAtCellHandler::MyMessageBoxAtCellHandler(
    const std::shared_ptr<ForumBaseViewController>& controller,
    std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : MyMessageBoxListCellHandler(controller, std::move(nextHandler)),
      calculateHeightCell_(std::make_shared<AtMessageCell>(plat::TableViewCell::Style::Default, "")) {}

// Works as for praises: empty data goes on along the chain, a missing record measures 0, and the
// rest is left to the measuring cell.
double MyMessageBoxAtCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                          plat::IndexPath indexPath,
                                                          const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  const auto mention = recordAt<UIMessageBoxInterAction>(data, indexPath);
  return mention ? calculateHeightCell_->calculateCellHeightWithMention(*mention) : 0;
}

void MyMessageBoxAtCellHandler::pushToUrl(AtMessageCell& cell) {
  std::weak_ptr<MyMessageBoxListCellHandler> weak = plat::shared(this);
  cell.setJumpToUrl([weak](const std::string& link) {
    // The cast back to this class is valid because the weak pointer was made from this very
    // handler. It is also needed: openLink is protected in the base, and C++ lets a subclass reach
    // it only through its own type. A handler that is gone gives null, which the test catches.
    if (const auto self = std::static_pointer_cast<MyMessageBoxAtCellHandler>(weak.lock()))
      self->openLink(link);
  });
}

plat::TableViewCellPtr MyMessageBoxAtCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                        plat::IndexPath indexPath,
                                                                        const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  bool made = false;
  auto cell = dequeue<AtMessageCell>(tableView, kCellIdentifier, made);
  if (made) {
    wireCell(*cell);
    // After wireCell, which sets a link callback too; both lead to openLink.
    pushToUrl(*cell);
  }
  if (const auto mention = recordAt<UIMessageBoxInterAction>(data, indexPath))
    cell->drawCellWithMention(*mention);
  return cell;
}

void MyMessageBoxAtCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                        const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
  const auto mention = recordAt<UIMessageBoxInterAction>(data, indexPath);
  if (!mention) return;
  // A missing type becomes the empty string. A type that matches none of the branches leaves the
  // tap without effect.
  const std::string type = mention->interAction.objectType.value_or("");
  if (type == AtMessageCell::kObject) {
    openPostDetail(mention->uiForumPostInfo);
  } else if (type == AtMessageCell::kThread) {
    openReply(mention->uiForumThreadInfo);
  } else if (type == AtMessageCell::kComment && mention->uiForumCommentInfo) {
    // The commented reply and its post, as far as the comment knows them.
    const auto& comment = mention->uiForumCommentInfo->commentInfo;
    // The jump wants a reply, but the record holds only a comment, so a bare reply is put together
    // from the comment's ids. A comment with objectID "r7" and parentObjectId "p3" opens reply
    // "r7" of post "p3".
    ForumThreadInfo reply;
    reply.uuid = comment.objectID;
    reply.postId = comment.parentObjectId;
    auto wrapper = UIForumThreadInfo::initWithForumThreadInfo(reply);
    // Copied only when there is something to copy, so an absent or empty forum id does not
    // overwrite what the wrapper already has.
    if (comment.forumID && !comment.forumID->empty()) wrapper->forumId = comment.forumID;
    openReply(wrapper);
  }
}

// --- replies to my posts

MyMessageBoxReplyPostCellHandler::MyMessageBoxReplyPostCellHandler(
    const std::shared_ptr<ForumBaseViewController>& controller,
    std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : MyMessageBoxListCellHandler(controller, std::move(nextHandler)),
      calculateHeightCell_(std::make_shared<ReplyPostMessageCell>(plat::TableViewCell::Style::Default, "")) {}

// Same pattern as the other lists, measured from the thread record.
double MyMessageBoxReplyPostCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                 plat::IndexPath indexPath,
                                                                 const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  const auto thread = recordAt<UIMessageBoxThread>(data, indexPath);
  return thread ? calculateHeightCell_->calculateCellHeightWithThread(*thread) : 0;
}

plat::TableViewCellPtr MyMessageBoxReplyPostCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                               plat::IndexPath indexPath,
                                                                               const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  bool made = false;
  auto cell = dequeue<ReplyPostMessageCell>(tableView, kCellIdentifier, made);
  if (made) {
    wireCell(*cell);
    std::weak_ptr<MyMessageBoxListCellHandler> weak = plat::shared(this);
    // The cell hands over its thread at the moment of the tap, so this one closure serves each row
    // the cell is reused for. Both the handler and the thread are checked, as either may be null.
    cell->setJumpToReply([weak](const std::shared_ptr<UIMessageBoxThread>& thread) {
      const auto self = std::static_pointer_cast<MyMessageBoxReplyPostCellHandler>(weak.lock());
      if (self && thread) self->openReply(thread->uiForumThreadInfo);
    });
    cell->setJumpToPost([weak](const std::shared_ptr<UIMessageBoxThread>& thread) {
      const auto self = std::static_pointer_cast<MyMessageBoxReplyPostCellHandler>(weak.lock());
      if (self && thread) self->openPostDetail(thread->uiForumPostInfo);
    });
  }
  // Runs for new and reused cells alike. The shared pointer itself is passed, and it is null when
  // the row has no record; the other handlers skip drawing in that case.
  cell->drawCellWithThread(recordAt<UIMessageBoxThread>(data, indexPath));
  return cell;
}

void MyMessageBoxReplyPostCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                               plat::IndexPath indexPath,
                                                               const plat::Value& data) {
  // The card and the quoted post have their own taps; the margin does nothing.
  if (data.empty()) ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
}

// --- comments on my replies

MyMessageBoxReplyThreadCellHandler::MyMessageBoxReplyThreadCellHandler(
    const std::shared_ptr<ForumBaseViewController>& controller,
    std::shared_ptr<ForumBaseCellHandler> nextHandler)
    : MyMessageBoxListCellHandler(controller, std::move(nextHandler)),
      calculateHeightCell_(
          std::make_shared<ReplyThreadMessageCell>(plat::TableViewCell::Style::Default, "")) {}

// The height comes from the comment record; a row that recordAt cannot resolve takes no space.
double MyMessageBoxReplyThreadCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                                   plat::IndexPath indexPath,
                                                                   const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  const auto comment = recordAt<UIMessageBoxComment>(data, indexPath);
  return comment ? calculateHeightCell_->calculateCellHeightWithComment(*comment) : 0;
}

plat::TableViewCellPtr MyMessageBoxReplyThreadCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                                 plat::IndexPath indexPath,
                                                                                 const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  bool made = false;
  // The identifier is the same text as in the replies handler, but the cell class differs, so the
  // type given to dequeue decides which cells may be reused.
  auto cell = dequeue<ReplyThreadMessageCell>(tableView, kCellIdentifier, made);
  if (made) wireCell(*cell);
  if (const auto comment = recordAt<UIMessageBoxComment>(data, indexPath))
    cell->drawCellWithComment(*comment);
  return cell;
}

void MyMessageBoxReplyThreadCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                                 plat::IndexPath indexPath,
                                                                 const plat::Value& data) {
  if (data.empty()) return ForumBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
  // Opens the reply that the comment record carries; openReply ignores a null one, so a record
  // without a reply does nothing.
  if (const auto comment = recordAt<UIMessageBoxComment>(data, indexPath)) openReply(comment->uiThreadInfo);
}
