/*
 * Stacks two reply views that are made once in the constructor and refilled for each new list of
 * replies. Measuring is not a pure query: it moves, shows and hides the views, and drawing begins
 * with that same pass, so both give the same layout.
 */
#include "social/forum/common/PostCommentSubCell.h"

#include <algorithm>

#include "social/forum/common/ForumComponentHelper.h"

PostCommentSubCell::PostCommentSubCell(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(ForumComponentHelper::colorWithKey("forum_postcommnetsubcell_backgroundcolor"));
  for (std::size_t i = 0; i < kShownReplies; ++i) {
    auto reply = std::make_shared<PostCommentSubView>(plat::Rect{0, kReplyTop, frame.width(), 0});
    addSubview(reply);
    commentViewArray_.push_back(std::move(reply));
  }
}

// Hands the block to the existing views at once; they live as long as the area, so one call covers
// later redraws.
void PostCommentSubCell::setCommentClick(PostCommentSubView::CommentClicked block) {
  commentClick_ = std::move(block);
  for (const auto& reply : commentViewArray_)
    reply->setCommentClicked(commentClick_);
}

void PostCommentSubCell::setJumpToUserHome(PostCommentSubView::JumpToUserHome block) {
  jumpToUserHome_ = std::move(block);
  for (const auto& reply : commentViewArray_)
    reply->setJumpToUserHome(jumpToUserHome_);
}

void PostCommentSubCell::setJumpToUrl(PostCommentSubView::JumpToUrl block) {
  jumpToUrl_ = std::move(block);
  for (const auto& reply : commentViewArray_)
    reply->setJumpToUrl(jumpToUrl_);
}

// With replies 40 and 30 high, the first lies at 0, the second at 40 + 5 = 45, and the answer is
// 45 + 30 + 10 = 85.
double PostCommentSubCell::calculateCellHeightWithCommentInfoArray(const Replies& replies) {
  double y = 0;
  for (std::size_t i = 0; i < commentViewArray_.size(); ++i) {
    auto& view = *commentViewArray_[i];
    auto frame = view.frame();
    if (i < replies.size() && replies[i]) {
      const double h = view.calculateCellHeightWithCommentInfo(*replies[i]);
      if (i == 1) y += kReplyGap;
      view.setFrame({frame.x(), y, frame.width(), h});
      view.setHidden(false);
      y += h;
    } else {
      // Collapsed and hidden, so a reply from an earlier, longer list does not stay visible.
      frame.size.height = 0;
      view.setFrame(frame);
      view.setHidden(true);
    }
  }
  return replies.empty() ? 0 : y + kBottomMargin;
}

void PostCommentSubCell::drawCellWithCommentInfoArray(const Replies& replies) {
  calculateCellHeightWithCommentInfoArray(replies);
  const auto shown = std::min(replies.size(), kShownReplies);
  // A null entry is skipped here; the layout pass has already hidden its view.
  for (std::size_t i = 0; i < shown; ++i)
    if (replies[i]) commentViewArray_[i]->drawCellWithCommentInfo(*replies[i]);
}
