/*
 * Runs the page that shows one thread and its replies: section 0 is the thread itself, section 1
 * the replies, and the data passed in is read as a thread or as an array of comments accordingly.
 * Taps on cells come back through blocks or delegate calls, which either prepare the page and
 * leave it, or open the input panel. Deleting takes three steps: check and store the id, wait for
 * the alert, then send the request. Its answer updates the list or closes the page and is
 * announced by notification. Pages are held weakly across requests, since they may close first.
 */
#include "social/forum/reply/PostReplyCellHandler.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumRowActions.h"
#include "social/forum/detail/PostCommentCellHandler.h"
#include "social/forum/detail/PostReplyCell.h"
#include "social/forum/reply/PostReplyViewController.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVCloseViewController.h"
#include "uikit/QYVToastHud.h"

namespace {

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

void alertWithoutTitle(const char* messageKey) {
  forum_row::alertForbidden(messageKey, text("ForumCommon.GetTip"));
}

// No page or no section gives an empty list, so the check that follows sees no forbidden
// operation.
std::vector<std::string> forbiddenOf(const std::shared_ptr<PostReplyViewController>& page) {
  return page && page->sectionInfo() ? page->sectionInfo()->forbidOperArray : std::vector<std::string>{};
}

// Request callbacks may arrive after the page has closed; the message is then dropped.
void toast(const std::shared_ptr<PostReplyViewController>& page, const char* key) {
  if (page) QYVToastHud::instance()->show(true, text(key), page->view());
}

// Removes the first row of that comment; whether one was held.
bool removeRow(const std::shared_ptr<PostReplyViewController>& page, const std::string& commentId) {
  if (!page) return false;
  auto& rows = page->threadReplyArray();
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    // A row without an id matches nothing, not even the empty string used when a deleted comment
    // comes back without one.
    if (!*it || (*it)->commentInfo.uuid != commentId) continue;
    // Erasing invalidates the iterator, so the function has to return from here and not go on with
    // the loop.
    rows.erase(it);
    // The thread's reply count follows the list only when a row was really removed, and it never
    // drops below zero: 3 becomes 2, 0 stays 0.
    if (const auto& thread = page->commentWithRecntReply(); thread && thread->commentNum > 0)
      --thread->commentNum;
    // The reload comes after both changes, so that the table reads the shortened list and the new
    // count together.
    page->reloadTable();
    return true;
  }
  return false;
}

}  // namespace

// The base class gets neither a controller nor a next link; the methods below reach the page
// through replyPage().
PostReplyCellHandler::PostReplyCellHandler(const std::shared_ptr<PostReplyViewController>& page)
    : ForumBaseCellHandler(nullptr, nullptr), page_(page) {}

long PostReplyCellHandler::numberOfRowsInSection(plat::TableView& /*tableView*/, long section,
                                                 const plat::Value& data) {
  return section == 0 ? 1 : static_cast<long>(data.size());
}

double PostReplyCellHandler::heightForRowAtIndexPath(plat::TableView& /*tableView*/,
                                                     plat::IndexPath indexPath, const plat::Value& data) {
  if (indexPath.section == 0) {
    const auto thread = data.as<UIForumThreadInfo>();
    return thread ? PostCommentCell::cellHeightForPostCell(*thread, nullptr, false) : 0;
  }
  const auto comment = data[static_cast<std::size_t>(indexPath.row)].as<UIForumCommentInfo>();
  if (!comment) return 0;
  const auto page = replyPage();
  // The comment is rebuilt with initWithNewContent before measuring, just as cellForRowAtIndexPath
  // does before drawing. Changing only one of the two would let the height and the drawn row
  // differ.
  auto fresh = UIForumCommentInfo::initWithNewContent(*comment);
  const UIForumThreadInfo none;
  return PostReplyCell::cellHeightForReplyCell(*fresh, page ? page->uiPostInfo().get() : nullptr, &none);
}

plat::TableViewCellPtr PostReplyCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                   plat::IndexPath indexPath,
                                                                   const plat::Value& data) {
  const auto page = replyPage();
  const auto self = std::static_pointer_cast<PostReplyCellHandler>(plat::shared(this));
  // The table keeps cells and their blocks, so the blocks hold the handler weakly and do nothing
  // once it is gone.
  std::weak_ptr<PostReplyCellHandler> weak = self;
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<PostCommentCell>(
        tableView.dequeueReusableCell(PostCommentCell::kIdentifier));
    if (!cell)
      cell = PostBaseCell::create<PostCommentCell>(plat::TableViewCell::Style::Default,
                                                   PostCommentCell::kIdentifier);
    // The thread row's blocks are set on each pass, unlike those of the reply rows below, which
    // are set only when the cell is made. Either works, because they capture the handler and
    // nothing of the row.
    cell->setJumpToUserHome([weak](std::uint64_t uid) {
      if (const auto handler = weak.lock()) {
        handler->prepareToLeave();
        handler->goProfile(std::to_string(static_cast<long long>(uid)));
      }
    });
    cell->setJumpToUrl([weak](const std::string& link) {
      if (const auto handler = weak.lock()) {
        handler->prepareToLeave();
        ForumPostProgress::JumpToWebPageWithUrl(link, handler->replyPage());
      }
    });
    cell->setJumpToLookPicBlock([weak](const std::vector<MultiPicture>& pictures, long index) {
      if (const auto handler = weak.lock()) {
        handler->prepareToLeave();
        handler->jumpToLookBigImage(pictures, index);
      }
    });
    cell->setResendBlock(nullptr);
    const auto thread = data.as<UIForumThreadInfo>();
    // Post, floor and section are set before the draw, so that it can't meet the values of an
    // earlier use of this cell.
    cell->setPostInfo(page ? page->uiPostInfo() : nullptr);
    cell->setIntFloor(thread ? thread->threadInfo.floor : 0);
    cell->setSectionInfo(page && page->sectionInfo() ? *page->sectionInfo() : ForumSectionInfo{});
    cell->drawCellWithData(data);
    cell->setDelegate(std::static_pointer_cast<PostCommentCellDelegate>(self));
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<PostReplyCell>(tableView.dequeueReusableCell(kReplyIdentifier));
  if (!cell) {
    cell = std::make_shared<PostReplyCell>(plat::TableViewCell::Style::Default, kReplyIdentifier);
    cell->setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
    cell->setBackgroundColor(plat::Color::clearColor());
    cell->contentView()->setBackgroundColor(plat::Color::clearColor());
    // The replies belong to the floor above them: they lie on its card's ground, not on the
    // page's grey between cards.
    auto ground = std::make_shared<plat::View>();
    ground->setBackgroundColor(ForumComponentHelper::colorWithKey(kReplyGroundKey));
    cell->setBackgroundView(ground);
    cell->setJumpToUserHome([weak](const std::shared_ptr<QYVAtFriendElement>& element) {
      // A missing element is ignored before the page is touched, so the input panel stays open
      // when there is nobody to visit.
      if (const auto handler = weak.lock(); handler && element) {
        handler->prepareToLeave();
        handler->goProfile(element->friendId);
      }
    });
    cell->setJumpToUrl([weak](const std::string& link) {
      if (const auto handler = weak.lock()) {
        handler->prepareToLeave();
        ForumPostProgress::JumpToWebPageWithUrl(link, handler->replyPage());
      }
    });
    // The cell supplies the ids and the section at the time of the tap, so this block stays right
    // when the cell is reused for another reply.
    cell->setDeleteReply(
        [weak](const std::string& commentId, const std::string& threadId, const ForumSectionInfo& section) {
          if (const auto handler = weak.lock()) handler->deleteReplyComment(commentId, threadId, section);
        });
  }
  const auto comment = data[static_cast<std::size_t>(indexPath.row)].as<UIForumCommentInfo>();
  // Every pass resets section and post, with an empty section when the page has none, because a
  // reused cell still carries the old ones.
  cell->setSectionInfo(page && page->sectionInfo() ? *page->sectionInfo() : ForumSectionInfo{});
  cell->setPostInfo(page ? page->uiPostInfo() : nullptr);
  // Drawing uses the rebuilt object, while the cell is afterwards given the comment object from
  // the list itself.
  cell->drawCellWithData(comment ? UIForumCommentInfo::initWithNewContent(*comment) : nullptr);
  cell->setCommentInfo(comment);
  return cell;
}

void PostReplyCellHandler::didSelectRowAtIndexPath(plat::TableView& /*tableView*/, plat::IndexPath indexPath,
                                                   const plat::Value& data) {
  // Only reply rows react to selection; answering the thread itself goes through replyComment.
  if (indexPath.section != 1) return;
  const auto page = replyPage();
  const auto comment = data[static_cast<std::size_t>(indexPath.row)].as<UIForumCommentInfo>();
  if (!page || !comment) return;
  // The ban is checked before the input is touched, so a refused reply leaves any text already
  // typed as it was.
  if (ForumComponentHelper::isCommentAddForbid(forbiddenOf(page))) {
    alertWithoutTitle(kAddReplyForbiddenKey);
    return;
  }
  const auto& input = page->inputComponent();
  if (!input) return;
  // The prefill is made from the tapped reply and set before the panel appears, so the panel opens
  // already addressed to that reply.
  const auto prefill = PostReplyViewController::replyPrefill(*comment);
  input->setText(prefill.text, prefill.uid, prefill.record);
  input->inputPanel()->setHidden(false);
  input->showInputPanel();
}

void PostReplyCellHandler::replyComment(PostCommentCell& cell) {
  const auto page = replyPage();
  if (!page) return;
  if (ForumComponentHelper::isCommentAddForbid(cell.sectionInfo().forbidOperArray)) {
    alertWithoutTitle(kAddReplyForbiddenKey);
    return;
  }
  // This thread becomes the one whose reply count removeRow lowers. A cell without a thread leaves
  // the page's current one in place.
  if (cell.threadInfo()) page->setCommentWithRecntReply(cell.threadInfo());
  // No prefill is set here, in contrast to a tap on a reply, so whatever text the input holds is
  // kept.
  if (const auto& input = page->inputComponent()) {
    input->inputPanel()->setHidden(false);
    input->showInputPanel();
  }
}

// Called before another page is opened from here: it resets the page's navigation flag and puts
// the input away. It does nothing when the page is gone.
void PostReplyCellHandler::prepareToLeave() {
  if (const auto page = replyPage()) {
    page->setIsNextNavHidden(false);
    page->hideInputComponent();
  }
}

// This only opens the user's home; the callers run prepareToLeave first, and a new caller has to
// do the same.
void PostReplyCellHandler::goProfile(const std::string& uid) {
  forum_row::openUserHome(replyPage(), uid);
}

void PostReplyCellHandler::atFriendButtonDidClick(PostCommentCell& /*cell*/,
                                                  const std::shared_ptr<QYVAtFriendElement>& element) {
  prepareToLeave();
  if (element) goProfile(element->friendId);
}

// --- deleting a comment ---

void PostReplyCellHandler::deleteReplyComment(const std::string& commentId, const std::string& threadId,
                                              const ForumSectionInfo& section) {
  // Both checks come before the ids are stored, so a refused request leaves no new pending
  // deletion and shows no confirmation.
  if (!ForumPostProgress::isNetworkAvaible(false)) return;
  if (ForumComponentHelper::isCommentDeleteForbid(section.forbidOperArray)) {
    alertWithoutTitle("ForumComponent.DeleteReply.Forbide");
    return;
  }
  // The alert answers later through clickedButtonAtIndex, which knows only its tag, so the id
  // waits in a field. There is one slot: a later request replaces an earlier one.
  deleteCommentID_ = commentId;
  deleteThreadID_ = threadId;
  forum_row::confirmCommentDelete(kDeleteCommentTag, plat::shared(this));
}

void PostReplyCellHandler::deleteCommentConfirmed() {
  // The id is copied, because the field may be overwritten by the next request before the answer
  // to this one arrives.
  const std::string commentId = deleteCommentID_;
  std::weak_ptr<PostReplyViewController> weakPage = replyPage();
  CmtIrtServiceManager::currentManager()->commentService()->deleteComment(
      commentId,
      [weakPage](const CmtIrtComment& deleted) {
        const auto page = weakPage.lock();
        removeRow(page, deleted.uuid.value_or(""));
        // Posted whether or not a row was removed, and also when the page has closed, so listeners
        // elsewhere still learn of the deletion.
        plat::NotificationCenter::defaultCenter()->post(PostCommentCellHandler::kDeleteComment,
                                                        CmtIrtComment::fields().write(deleted));
        toast(page, "PostCommentCellHandler.CommentDeleteSuccess");
      },
      [weakPage, commentId](const plat::Error& error) {
        const auto page = weakPage.lock();
        // Any error except "already gone" leaves the list as it is and is only shown. A comment
        // that is gone is handled below much like a successful deletion.
        if (!forum_row::isCommentGone(error)) {
          if (page) ForumComponentHelper::showForumError(error, page->view());
          return;
        }
        if (page) {
          // The notification is written from the row itself, so the row has to be found before
          // removeRow erases it. If the page holds no such row, nothing is posted.
          for (const auto& row : page->threadReplyArray()) {
            if (!row || row->commentInfo.uuid != commentId) continue;
            plat::NotificationCenter::defaultCenter()->post(PostCommentCellHandler::kDeleteComment,
                                                            CmtIrtComment::fields().write(row->commentInfo));
            break;
          }
          // Removal waits until the loop has ended, since erasing inside it would break the
          // iteration.
          removeRow(page, commentId);
        }
        toast(page, "ForumCommon.CommentNotExist");
      });
}

// --- deleting the thread ---

void PostReplyCellHandler::deleteComment(PostCommentCell& cell) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  if (ForumComponentHelper::isThreadDeleteForbid(cell.sectionInfo().forbidOperArray)) {
    alertWithoutTitle("ForumComponent.DeleteThread.Forbide");
    return;
  }
  // Kept until the alert is answered, as with a comment, but in a field of its own; the alert's
  // tag decides which of the two is used.
  deleteThreadID_ = cell.threadInfo() ? cell.threadInfo()->threadInfo.uuid.value_or("") : std::string();
  forum_row::confirmThreadDelete(kDeleteThreadTag, plat::shared(this));
}

void PostReplyCellHandler::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  // Every other button cancels: no request is sent, and the stored id simply stays until the next
  // deletion overwrites it.
  if (index != forum_row::kConfirmIndex) return;
  if (alert.tag() == kDeleteThreadTag) deleteThreadConfirmed();
  if (alert.tag() == kDeleteCommentTag) deleteCommentConfirmed();
}

void PostReplyCellHandler::deleteThreadConfirmed() {
  // Checked again, because the connection may have dropped while the alert was open. Returning
  // here also comes before the timing starts, so none is left running.
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  forum_row::beginDeleteThreadTiming();
  // Copied for the failure callback, which has no deleted thread to take the id from.
  const std::string threadId = deleteThreadID_;
  std::weak_ptr<PostReplyViewController> weakPage = replyPage();
  ForumServiceManager::currentManager()->threadService()->deleteThread(
      threadId,
      [weakPage](const ForumThreadInfo& deleted) {
        const auto page = weakPage.lock();
        // The notification carries just the thread's id as a string, here taken from the answer,
        // and is posted even if the page has closed.
        plat::NotificationCenter::defaultCenter()->post(PostCommentCellHandler::kThreadDelete,
                                                        plat::Value(deleted.uuid.value_or("")));
        if (page) page->closeLater();
        forum_row::endDeleteThreadTiming();
        toast(page, "PostCommentCellHandler.ThreadDeleteSuccess");
      },
      [weakPage, threadId](const plat::Error& error) {
        const auto page = weakPage.lock();
        // False means the thread no longer exists. That counts as deleted: the same notification
        // goes out with the requested id and the page closes. With any other error the page stays
        // open and shows it.
        if (!ForumPostProgress::threadExistsWithError(error)) {
          plat::NotificationCenter::defaultCenter()->post(PostCommentCellHandler::kThreadDelete,
                                                          plat::Value(threadId));
          toast(page, "PostCommentCellHandler.ThreadNotExist");
          if (page) page->closeLater();
        } else if (page) {
          ForumComponentHelper::showForumError(error, page->view());
        }
        // Runs after both branches, so each timing begun above is ended once, by whichever
        // callback arrives.
        forum_row::endDeleteThreadTiming();
      });
}

void PostReplyCellHandler::closeControllerPage() {
  if (const auto page = replyPage()) qyv_closeViewControllerIfOnStack(*page, true);
}

// --- pictures ---

void PostReplyCellHandler::jumpToLookBigImage(const std::vector<MultiPicture>& pictures, long index) {
  // The thread row's picture block has already run prepareToLeave when it calls this; another
  // caller would need to do so first.
  openPhotoBrowser(replyPage(), pictures, index, plat::shared(this));
}
