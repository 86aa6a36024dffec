#pragma once
// One reply drawn in a post cell's comment area: the reply's author and text. This is the
// plain form the comment area needs to measure and lay out its replies; the post cells'
// rich-text reply view with avatar takes its place (it answers the same calls).
//
// calculateCellHeightWithCommentInfo: answers the text's height in the view's width (system font
// 14, wrapping) plus 27.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "social/forum/common/UIForumPostInfo.h"

class PostCommentSubView : public plat::View {
 public:
  static constexpr double kExtraHeight = 27;
  static constexpr double kFontSize = 14;

  using JumpToUserHome = std::function<void(std::uint64_t uid)>;
  using JumpToUrl = std::function<void(const std::string& url)>;
  using CommentClicked = std::function<void()>;

  explicit PostCommentSubView(plat::Rect frame);
  std::string className() const override { return "PostCommentSubView"; }

  virtual double calculateCellHeightWithCommentInfo(const UIForumThreadInfo& reply);
  virtual void drawCellWithCommentInfo(const UIForumThreadInfo& reply);

  void setJumpToUserHome(JumpToUserHome block) { jumpToUserHome_ = std::move(block); }
  void setJumpToUrl(JumpToUrl block) { jumpToUrl_ = std::move(block); }
  void setCommentClicked(CommentClicked block) { commentClicked_ = std::move(block); }
  const JumpToUserHome& jumpToUserHome() const { return jumpToUserHome_; }
  const JumpToUrl& jumpToUrl() const { return jumpToUrl_; }
  const CommentClicked& commentClicked() const { return commentClicked_; }

  const std::shared_ptr<plat::Label>& contentLabel() const { return contentLabel_; }

 private:
  std::shared_ptr<plat::Label> contentLabel_;
  JumpToUserHome jumpToUserHome_;
  JumpToUrl jumpToUrl_;
  CommentClicked commentClicked_;
};
