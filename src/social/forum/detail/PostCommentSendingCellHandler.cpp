/*
 * Draws the entries of the thread section that cast to UIForumSendingThreadInfo and leaves the
 * rest to the base handler. It uses the same cell class and reuse identifier as
 * PostCommentCellHandler, so building a cell includes replacing the actions a thread left on it.
 * Resending and deleting do no work here: each posts a notification that carries the entry itself.
 */
#include "social/forum/detail/PostCommentSendingCellHandler.h"

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Shared.h"
#include "social/forum/detail/PostCommentCellHandler.h"
#include "social/forum/detail/PostDetailViewController.h"

namespace {
constexpr long kSection = PostDetailViewController::kThreadSection;
}

PostCommentSendingCellHandler::PostCommentSendingCellHandler(
    const std::shared_ptr<PostDetailViewController>& controller,
    std::shared_ptr<ForumBaseCellHandler> nextHandler, std::string sectionID)
    : PostBaseCellHandler(controller, std::move(nextHandler)), sectionID_(std::move(sectionID)) {}

long PostCommentSendingCellHandler::numberOfRowsInSection(plat::TableView& tableView, long section,
                                                          const plat::Value& data) {
  if (section != kSection) return PostBaseCellHandler::numberOfRowsInSection(tableView, section, data);
  // Counts the whole list, threads included, just as PostCommentCellHandler does, so both handlers
  // give the same number for the same data.
  return static_cast<long>(data.size());
}

double PostCommentSendingCellHandler::heightForRowAtIndexPath(plat::TableView& tableView,
                                                              plat::IndexPath indexPath,
                                                              const plat::Value& data) {
  const auto entry = data[static_cast<std::size_t>(indexPath.row)].as<UIForumSendingThreadInfo>();
  // Two cases go to the base handler: a row of another section, and a row of this section that
  // holds something other than a sending entry.
  if (indexPath.section != kSection || !entry)
    return PostBaseCellHandler::heightForRowAtIndexPath(tableView, indexPath, data);
  const auto page = detailPage();
  return PostCommentCell::cellHeightForPostSendingCell(*entry, page ? page->uiForumPostInfo().get() : nullptr,
                                                       true);
}

plat::TableViewCellPtr PostCommentSendingCellHandler::cellForRowAtIndexPath(plat::TableView& tableView,
                                                                            plat::IndexPath indexPath,
                                                                            const plat::Value& data) {
  const auto entry = data[static_cast<std::size_t>(indexPath.row)].as<UIForumSendingThreadInfo>();
  if (indexPath.section != kSection || !entry)
    return PostBaseCellHandler::cellForRowAtIndexPath(tableView, indexPath, data);
  auto cell =
      std::dynamic_pointer_cast<PostCommentCell>(tableView.dequeueReusableCell(PostCommentCell::kIdentifier));
  if (!cell)
    cell = PostBaseCell::create<PostCommentCell>(plat::TableViewCell::Style::Default,
                                                 PostCommentCell::kIdentifier);
  // A cell last used for a thread still carries that thread's actions.
  cell->setJumpToUserHome(nullptr);
  cell->setJumpToLookPicBlock(nullptr);
  cell->setJumpToUrl(nullptr);
  // Held weakly so that the cell does not keep an entry alive. If the entry was released before
  // the tap, the lock fails and no resend is posted.
  std::weak_ptr<UIForumSendingThreadInfo> weakEntry = entry;
  cell->setResendBlock([weakEntry] {
    if (const auto target = weakEntry.lock())
      plat::NotificationCenter::defaultCenter()->post(kCommentResend, plat::Value(target));
  });
  const auto page = detailPage();
  // The cast goes through the concrete class because PostCommentCellDelegate is a separate base of
  // it.
  cell->setDelegate(std::static_pointer_cast<PostCommentCellDelegate>(
      std::static_pointer_cast<PostCommentSendingCellHandler>(plat::shared(this))));
  const auto post = page ? page->uiForumPostInfo() : nullptr;
  cell->setPostCreateUserID(post ? post->postInfo.uid : 0);
  cell->setPostInfo(post);
  cell->setSectionInfo(page ? page->sectionInfo() : ForumSectionInfo{});
  cell->setViewController(page);
  // Hands the entry to the cell, after the setters so that post and section are in place;
  // deleteComment reads it back through sendingInfo().
  cell->drawSendingCellWithData(plat::Value(entry));
  cell->replyTableView()->reloadData();
  return cell;
}

void PostCommentSendingCellHandler::didSelectRowAtIndexPath(plat::TableView& tableView,
                                                            plat::IndexPath indexPath,
                                                            const plat::Value& data) {
  // Taps on rows of the thread section stop here, as in PostCommentCellHandler.
  if (indexPath.section != kSection) PostBaseCellHandler::didSelectRowAtIndexPath(tableView, indexPath, data);
}

void PostCommentSendingCellHandler::deleteComment(PostCommentCell& cell) {
  // Needs no network check, since no request is made. A cell without a sending entry posts
  // nothing.
  if (const auto& entry = cell.sendingInfo())
    plat::NotificationCenter::defaultCenter()->post(kDeleteCommentSendFailed, plat::Value(entry));
}

void PostCommentSendingCellHandler::atFriendButtonDidClick(
    PostCommentCell& /*cell*/, const std::shared_ptr<QYVAtFriendElement>& element) {
  const auto page = detailPage();
  // The same steps as prepareToLeave, which is private to PostCommentCellHandler. They run even
  // when element is null, so the input closes in either case.
  if (page) {
    page->setIsNextNavHidden(false);
    page->hideFirstInputComponent();
  }
  if (element) PostCommentCellHandler::goAvatarPage(page, element->friendId);
}
