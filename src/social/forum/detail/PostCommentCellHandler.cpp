/*
 * Serves the rows of the page's thread section from one list: an entry that casts to
 * UIForumThreadInfo is measured and drawn here, anything else goes to the base handler. The cell
 * reports taps by two routes, the blocks set in cellForRowAtIndexPath and the delegate methods. A
 * deletion takes two steps that share deleteThreadID_ and deleteCommentID_: deleteComment or
 * deleteReply stores the ids and asks for confirmation, then clickedButtonAtIndex uses the alert's
 * tag to start the matching request. The outcome leaves as a notification; no list is changed
 * here.
 */
#include "social/forum/detail/PostCommentCellHandler.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Shared.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/detail/PostDetailViewController.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "uikit/QYVToastHud.h"

namespace {

constexpr long kSection = PostDetailViewController::kThreadSection;

std::string text(const char* key) {
  return ForumComponentHelper::localizedString(key);
}

// Expects a row below data.size(); row 2 is the third entry. The result refers into data, so use
// it while data is alive.
const plat::Value& rowOf(const plat::Value& data, plat::IndexPath indexPath) {
  return data[static_cast<std::size_t>(indexPath.row)];
}

// Takes a localization key, not finished text. A callback may pass a null page, when the page was
// released before the answer came; then nothing is shown.
void showText(const std::string& key, const std::shared_ptr<PostDetailViewController>& page) {
  if (page) QYVToastHud::instance()->show(true, ForumComponentHelper::localizedString(key), page->view());
}

void hideHUD(const std::shared_ptr<PostDetailViewController>& page) {
  if (page && page->progressHUD()) page->progressHUD()->hide(true);
}

}  // namespace

PostCommentCellHandler::PostCommentCellHandler(const std::shared_ptr<PostDetailViewController>& controller,
                                               std::shared_ptr<ForumBaseCellHandler> nextHandler,
                                               std::string sectionID)
    : PostBaseCellHandler(controller, std::move(nextHandler)), sectionID_(std::move(sectionID)) {}

long PostCommentCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                   const plat::Value& data) {
  if (section != kSection) return PostBaseCellHandler::numberOfRowsInSection(tableView, section, data);
  // Entries still being sent count too, so a row number is also the index in data. With 5 threads
  // and 2 sending entries the answer is 7, and the 2 rows that are no threads fall through to the
  // base handler.
  return static_cast<long>(data.size());
}

double PostCommentCellHandler::heightForRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                       const plat::Value& data) {
  if (indexPath.section != kSection)
    return PostBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  // Read after the section test, so another section's data is not taken for threads. The cast
  // gives null for an entry of another type, which sends that row on to the base handler.
  const auto thread = rowOf(data, indexPath).as<UIForumThreadInfo>();
  if (!thread) return PostBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  const auto page = detailPage();
  return PostCommentCell::cellHeightForPostCell(*thread, page ? page->uiForumPostInfo().get() : nullptr,
                                                true);
}

plat::TableViewCellPtr PostCommentCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                     plat::IndexPath indexPath,
                                                                     const plat::Value& data) {
  if (indexPath.section != kSection)
    return PostBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  const auto thread = rowOf(data, indexPath).as<UIForumThreadInfo>();
  if (!thread) return PostBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  // PostCommentSendingCellHandler dequeues with the same identifier, so the cell may last have
  // shown an entry being sent. Whatever differs between the two uses has to be set again below.
  auto cell =
      std::dynamic_pointer_cast<PostCommentCell>(tableView.dequeueReusableCell(PostCommentCell::kIdentifier));
  if (!cell)
    cell = PostBaseCell::create<PostCommentCell>(plat::TableViewCell::Style::Default,
                                                 PostCommentCell::kIdentifier);
  // The cell keeps these blocks, so they hold the handler weakly: a cell waiting for reuse does
  // not keep the handler alive, and a tap after the handler is gone does nothing.
  const auto self = std::static_pointer_cast<PostCommentCellHandler>(plat::shared(this));
  std::weak_ptr<PostCommentCellHandler> weak = self;
  cell->setJumpToUserHome([weak](std::uint64_t uid) {
    if (const auto handler = weak.lock()) {
      handler->prepareToLeave();
      goAvatarPage(handler->detailPage(), std::to_string(static_cast<long long>(uid)));
    }
  });
  cell->setJumpToLookPicBlock([weak](const std::vector<MultiPicture>& pictures, long index) {
    if (const auto handler = weak.lock()) {
      handler->prepareToLeave();
      handler->jumpToLookBigImage(pictures, index);
    }
  });
  cell->setJumpToUrl([weak](const std::string& link) {
    if (const auto handler = weak.lock()) {
      handler->prepareToLeave();
      ForumPostProgress::JumpToWebPageWithUrl(link, handler->detailPage());
    }
  });
  // Clears the block left by a sending entry; otherwise a reused cell could still post a resend
  // for that old entry.
  cell->setResendBlock(nullptr);
  const auto page = detailPage();
  cell->setIntFloor(thread->threadInfo.floor);
  cell->setDelegate(std::static_pointer_cast<PostCommentCellDelegate>(self));
  // The page is held weakly by nature of the chain, so it may be null here; the cell then gets
  // user id 0, no post and an empty section info.
  const auto post = page ? page->uiForumPostInfo() : nullptr;
  cell->setPostCreateUserID(post ? post->postInfo.uid : 0);
  cell->setPostInfo(post);
  cell->setSectionInfo(page ? page->sectionInfo() : ForumSectionInfo{});
  cell->setViewController(page);
  // Drawing follows the setters so that it finds this row's floor, post and section, not those of
  // the row the cell showed before.
  cell->drawCellWithData(plat::Value(thread));
  cell->replyTableView()->reloadData();
  return cell;
}

void PostCommentCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView, plat::IndexPath indexPath,
                                                     const plat::Value& data) {
  // A tap on a row of the thread section ends here and is not passed on; the cell's own controls
  // do the work.
  if (indexPath.section != kSection) PostBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
}

// Run before leaving for a person, a link or the pictures. The flag stays on the page, and
// openReplyPage sets it to true, so each way out has to set it again for its own target.
void PostCommentCellHandler::prepareToLeave() {
  if (const auto page = detailPage()) {
    page->setIsNextNavHidden(false);
    page->hideFirstInputComponent();
  }
}

// Static, so PostCommentSendingCellHandler opens the same page without an instance of this class.
void PostCommentCellHandler::goAvatarPage(const std::shared_ptr<PostDetailViewController>& page,
                                          const std::string& uid) {
  forum_row::openUserHome(page, uid);
}

// --- deleting a thread ---

void PostCommentCellHandler::deleteComment(PostCommentCell& cell) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  const auto& post = cell.postInfo();
  const std::vector<std::string> forbidden =
      post && post->sectionInfo ? post->sectionInfo->forbidOperArray : std::vector<std::string>{};
  if (ForumComponentHelper::isThreadDeleteForbid(forbidden)) {
    forum_row::alertForbidden("ForumComponent.DeleteThread.Forbide", text("ForumCommon.GetTip"));
    return;
  }
  // The alert answers later and hands over just itself and a button index, so the id has to wait
  // in a member. It is empty when the cell has no thread or the thread has no uuid.
  deleteThreadID_ = cell.threadInfo() ? cell.threadInfo()->threadInfo.uuid.value_or("") : std::string();
  forum_row::confirmThreadDelete(kDeleteThreadTag, plat::shared(this));
}

void PostCommentCellHandler::clickedButtonAtIndex(plat::AlertView& alert, long index) {
  // Any other button leaves the stored ids in place; the next deletion overwrites them. On
  // confirmation, tag 110 deletes the thread and tag 111 the comment.
  if (index != forum_row::kConfirmIndex) return;
  if (alert.tag() == kDeleteThreadTag) deleteThreadInfo();
  if (alert.tag() == kDeleteCommentTag) deleteCommentInfo();
}

void PostCommentCellHandler::deleteThreadInfo() {
  // Checked again because the connection can drop while the alert is open. Returning before the
  // timing begins leaves no timing open.
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  forum_row::beginDeleteThreadTiming();
  const auto page = detailPage();
  if (page) page->showProgressHUD(text("PostCommentCellHandler.ThreadDeleting"));
  const std::string threadID = deleteThreadID_;
  // The callbacks capture the ids and a weak page, not the handler, so they work after either is
  // gone: the HUD and text are skipped, but the notification is still posted.
  std::weak_ptr<PostDetailViewController> weakPage = page;
  ForumServiceManager::currentManager()->threadService()->deleteThread(
      threadID,
      [weakPage, threadID](const ForumThreadInfo&) {
        const auto page = weakPage.lock();
        hideHUD(page);
        plat::NotificationCenter::defaultCenter()->post(kThreadDelete, plat::Value(threadID));
        forum_row::endDeleteThreadTiming();
        showText("PostCommentCellHandler.ThreadDeleteSuccess", page);
      },
      [weakPage, threadID](const plat::Error& error) {
        const auto page = weakPage.lock();
        hideHUD(page);
        // A failure that means the thread no longer exists counts as a deletion. If someone else
        // removed it first, the same kThreadDelete goes out, with a different text; any other
        // error is shown and nothing is posted.
        if (ForumPostProgress::threadExistsWithError(error)) {
          if (page) ForumComponentHelper::showForumError(error, page->view());
        } else {
          plat::NotificationCenter::defaultCenter()->post(kThreadDelete, plat::Value(threadID));
          showText("PostCommentCellHandler.ThreadNotExist", page);
        }
        // Both outcomes end the timing that began before the request.
        forum_row::endDeleteThreadTiming();
      });
}

// --- deleting a comment ---

void PostCommentCellHandler::deleteReply(const std::string& commentId, const std::string& objectId,
                                         const std::shared_ptr<UIForumPostInfo>& uiPostInfo) {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  const std::vector<std::string> forbidden = uiPostInfo && uiPostInfo->sectionInfo
                                                 ? uiPostInfo->sectionInfo->forbidOperArray
                                                 : std::vector<std::string>{};
  if (ForumComponentHelper::isCommentDeleteForbid(forbidden)) {
    forum_row::alertForbidden("ForumComponent.DeleteReply.Forbide", "取消");
    return;
  }
  // Shares deleteThreadID_ with deleteComment; the alert's tag tells which deletion the id belongs
  // to. The request needs just the comment id, while the thread id serves the notification for a
  // comment already gone.
  deleteCommentID_ = commentId;
  deleteThreadID_ = objectId;
  forum_row::confirmCommentDelete(kDeleteCommentTag, plat::shared(this));
}

void PostCommentCellHandler::deleteCommentInfo() {
  if (!ForumPostProgress::isNetworkAvaible(true)) return;
  const auto page = detailPage();
  if (page) page->showProgressHUD(text("PostCommentCellHandler.CommentDeleting"));
  const std::string commentID = deleteCommentID_;
  const std::string threadID = deleteThreadID_;
  std::weak_ptr<PostDetailViewController> weakPage = page;
  CmtIrtServiceManager::currentManager()->commentService()->deleteComment(
      commentID,
      [weakPage](const CmtIrtComment& deleted) {
        const auto page = weakPage.lock();
        hideHUD(page);
        showText("PostCommentCellHandler.CommentDeleteSuccess", page);
        plat::NotificationCenter::defaultCenter()->post(kDeleteComment,
                                                        CmtIrtComment::fields().write(deleted));
      },
      [weakPage, commentID, threadID](const plat::Error& error) {
        const auto page = weakPage.lock();
        hideHUD(page);
        if (forum_row::isCommentGone(error)) {
          // There is no comment from the server in this case, so one is built from the captured
          // ids. For comment "c7" in thread "t3" it carries uuid "c7" and objectID "t3" and
          // nothing else, so listeners to kDeleteComment can count on no more than these two.
          CmtIrtComment gone;
          gone.uuid = commentID;
          gone.objectID = threadID;
          plat::NotificationCenter::defaultCenter()->post(kDeleteComment,
                                                          CmtIrtComment::fields().write(gone));
          showText("ForumCommon.CommentNotExist", page);
        } else if (page) {
          ForumComponentHelper::showForumError(error, page->view());
        }
      });
}

// --- the reply page ---

void PostCommentCellHandler::openReplyPage(plat::Value arguments) {
  const auto page = detailPage();
  // A null page also gives a null navigation, so this one test covers the uses of page below.
  const auto navigation = page ? page->navigationController() : nullptr;
  if (!navigation) return;
  page->setIsNextNavHidden(true);
  const auto reply = ForumScreenFactory::create(kReplyPageClass, arguments);
  if (!reply) return;
  reply->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(reply, true);
}

void PostCommentCellHandler::replyComment(PostCommentCell& cell) {
  const auto& post = cell.postInfo();
  // The section id comes from the post's forum summary, not from sectionID_, and stays empty
  // without a post or summary.
  std::string sectionID;
  if (post && post->postInfo.forumSummary) sectionID = post->postInfo.forumSummary->uuid.value_or("");
  if (const auto page = detailPage()) page->hideFirstInputComponent();
  openReplyPage(plat::Value::dictionary({{"threadInfo", plat::Value(cell.threadInfo())},
                                         {"uiPostInfo", post ? plat::Value(post) : plat::Value()},
                                         {"sectionID", sectionID}}));
}

// Sends the thread alone, without the post or section that replyComment adds.
void PostCommentCellHandler::moreReply(PostCommentCell& cell) {
  openReplyPage(plat::Value::dictionary({{"threadInfo", plat::Value(cell.threadInfo())}}));
}

void PostCommentCellHandler::commitReply(PostCommentCell& cell,
                                         const std::shared_ptr<UIForumCommentInfo>& comment) {
  // The "subComment" key is present even without a comment; its value is then empty.
  openReplyPage(plat::Value::dictionary({{"threadInfo", plat::Value(cell.threadInfo())},
                                         {"subComment", comment ? plat::Value(comment) : plat::Value()}}));
}

void PostCommentCellHandler::atFriendButtonDidClick(PostCommentCell& /*cell*/,
                                                    const std::shared_ptr<QYVAtFriendElement>& element) {
  // Runs before the element is checked, so the input closes even when there is no person to open.
  prepareToLeave();
  if (element) goAvatarPage(detailPage(), element->friendId);
}

// --- pictures ---

void PostCommentCellHandler::jumpToLookBigImage(const std::vector<MultiPicture>& pictures, long index) {
  // Does not call prepareToLeave itself; the picture block in cellForRowAtIndexPath does so first.
  openPhotoBrowser(detailPage(), pictures, index, plat::shared(this));
}
