#pragma once
// The bottom bar of a post row, 48 points high: a comment button and a praise button side by
// side, titled with the post's counts (nothing for 0). A praise tap flips the post's praised
// state and count at once (the count never goes below 0) and then reports the post and its new
// state; a comment tap reports the post's id. A bar that holds no post (a local post's row)
// reports nothing.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "social/forum/common/UIForumPostInfo.h"

class PostListBottomSubCell : public plat::View {
 public:
  static constexpr const char* kBackgroundColorKey = "forum_listbottomsubcell_background";
  static constexpr const char* kTitleColorKey = "forum_postlistbottomsubcell_praisebutton_title_color";
  static constexpr const char* kButtonBackImage = "square_cell_back.png";
  static constexpr const char* kCommentImage = "microblog_comment.png";
  static constexpr const char* kPraiseImage = "microblog_praise.png";
  static constexpr const char* kPraisedImage = "microblog_praise_select.png";
  static constexpr double kIconSide = 20;

  using PraiseBlock = std::function<void(const std::shared_ptr<UIForumPostInfo>& post, bool praised)>;
  using CommentBlock = std::function<void(const std::string& postId)>;

  static double defaultHeight() { return 48; }

  // initWithFrame: the row gives (2, y, W - 14, 48).
  explicit PostListBottomSubCell(plat::Rect frame);
  std::string className() const override { return "PostListBottomSubCell"; }

  void drawCellWithPost(const std::shared_ptr<UIForumPostInfo>& post);
  void drawCellWithSendingPost();
  void changePraseImage(bool praised);
  // Lays the two buttons out again over the bar's width.
  void layoutButtons();

  void onClickPraiseButton();
  void onClickCommentButton();

  const std::shared_ptr<UIForumPostInfo>& postInfo() const { return postInfo_; }
  void setPostInfo(std::shared_ptr<UIForumPostInfo> post) { postInfo_ = std::move(post); }
  const std::shared_ptr<plat::Button>& praiseButton() const { return praiseButton_; }
  const std::shared_ptr<plat::Button>& commentButton() const { return commentButton_; }
  const PraiseBlock& praiseBlock() const { return praiseBlock_; }
  void setPraiseBlock(PraiseBlock block) { praiseBlock_ = std::move(block); }
  const CommentBlock& commentBlock() const { return commentBlock_; }
  void setCommentBlock(CommentBlock block) { commentBlock_ = std::move(block); }

 private:
  std::shared_ptr<UIForumPostInfo> postInfo_;
  std::shared_ptr<plat::Button> praiseButton_;
  std::shared_ptr<plat::Button> commentButton_;
  PraiseBlock praiseBlock_;
  CommentBlock commentBlock_;
};
