#pragma once
// The 40-point row under a post cell's comment area: a right-aligned hint and a small arrow,
// with a button over the whole row whose tap does nothing, between two thin lines.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/forum/common/UIForumPostInfo.h"

class PostGetMoreCommentSubCell : public plat::View {
 public:
  static constexpr const char* kTipKey = "PostGetMoreCommentSubCell.tip";
  static constexpr const char* kArrowImage = "post_more_comment.png";
  static constexpr const char* kLineColorKey = "forum_postgetmocommentsubcell_line";
  static constexpr double kArrowSide = 9;

  static double defaultHeight() { return 40; }

  // initWithFrame: (the cell gives it the default height).
  explicit PostGetMoreCommentSubCell(plat::Rect frame);
  std::string className() const override { return "PostGetMoreCommentSubCell"; }

  const std::shared_ptr<UIForumPostInfo>& postInfo() const { return postInfo_; }
  void setPostInfo(std::shared_ptr<UIForumPostInfo> post) { postInfo_ = std::move(post); }
  const std::vector<std::shared_ptr<UIForumThreadInfo>>& comments() const { return comments_; }
  void setComments(std::vector<std::shared_ptr<UIForumThreadInfo>> comments) {
    comments_ = std::move(comments);
  }

  const std::shared_ptr<plat::Button>& clickButton() const { return clickButton_; }
  const std::shared_ptr<plat::Label>& getMoreLabel() const { return getMoreLabel_; }
  const std::shared_ptr<plat::ImageView>& getMoreImageView() const { return getMoreImageView_; }

  // The row's tap: it has no action.
  void buttonClicked(plat::Control& /*sender*/) {}

 private:
  std::shared_ptr<UIForumPostInfo> postInfo_;
  std::vector<std::shared_ptr<UIForumThreadInfo>> comments_;
  std::shared_ptr<plat::Button> clickButton_;
  std::shared_ptr<plat::Label> getMoreLabel_;
  std::shared_ptr<plat::ImageView> getMoreImageView_;
};
