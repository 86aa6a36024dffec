#pragma once
// The comment area of a post cell: up to two replies to the post, one under the other, each drawn
// by a PostCommentSubView; replies beyond the second are neither laid out nor drawn. The blocks
// set on the area go to both reply views.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "social/forum/common/PostCommentSubView.h"
#include "social/forum/common/UIForumPostInfo.h"

class PostCommentSubCell : public plat::View {
 public:
  using Replies = std::vector<std::shared_ptr<UIForumThreadInfo>>;
  static constexpr std::size_t kShownReplies = 2;
  static constexpr double kReplyTop = 12;
  static constexpr double kReplyGap = 5;
  static constexpr double kBottomMargin = 10;

  // initWithFrame:
  explicit PostCommentSubCell(plat::Rect frame);
  std::string className() const override { return "PostCommentSubCell"; }

  // The two reply views, the first on top.
  const std::vector<std::shared_ptr<PostCommentSubView>>& commentViewArray() const {
    return commentViewArray_;
  }

  void setCommentClick(PostCommentSubView::CommentClicked block);
  void setJumpToUserHome(PostCommentSubView::JumpToUserHome block);
  void setJumpToUrl(PostCommentSubView::JumpToUrl block);

  // Lays the reply views out and answers the area's height: 0 without replies, else the bottom
  // of the last shown reply plus 10.
  double calculateCellHeightWithCommentInfoArray(const Replies& replies);
  // The layout above, then fills the shown reply views.
  void drawCellWithCommentInfoArray(const Replies& replies);

 private:
  std::vector<std::shared_ptr<PostCommentSubView>> commentViewArray_;
  PostCommentSubView::CommentClicked commentClick_;
  PostCommentSubView::JumpToUserHome jumpToUserHome_;
  PostCommentSubView::JumpToUrl jumpToUrl_;
};
