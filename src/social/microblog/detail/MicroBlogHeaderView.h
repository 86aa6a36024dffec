#pragma once
// The 44-point header of the detail page's list section: forward, comment and praise tabs with
// their counts. A tap marks its tab and then tells the listener; without forwarding (the
// component's retweetFunctionHide) the forward tab is left out and the comment tab moves to the
// left edge.

#include <cstdint>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "social/microblog/detail/MicroblogDetailHeaderActionButton.h"
#include "social/microblog/service/MicroblogInfo.h"

class MicroBlogHeaderViewDelegate {
 public:
  virtual ~MicroBlogHeaderViewDelegate() = default;
  virtual void selectForwardCategory() = 0;
  virtual void selectCommentCategory() = 0;
  virtual void selectPraiseCategory() = 0;
};

class MicroBlogHeaderView : public plat::View {
 public:
  static constexpr double kHeight = 44;
  static constexpr double kTabWidth = 102;
  static constexpr const char* kForwardTitleKey = "MicroBlogDetailViewController.showForwardMenu2";
  static constexpr const char* kCommentTitleKey = "MessageBoxViewController.commentMyBtnTitle";
  static constexpr const char* kPraiseTitleKey = "MessageBoxViewController.praiseMyBtnTitle";

  // Whatever the frame, the header is (0, 0, screen width, 44).
  explicit MicroBlogHeaderView(plat::Rect frame = {});
  std::string className() const override { return "MicroBlogHeaderView"; }

  void setDataWithInfo(const MicroblogInfo& info, std::uint64_t type);
  // 0 forwards, 1 comments, 2 praises; any other value changes nothing.
  void setSelectedSection(std::uint64_t type);

  void forwardButtonUpInsideAction();
  void commentButtonUpInsideAction();
  void praiseButtonUpInsideAction();

  void setDelegate(std::weak_ptr<MicroBlogHeaderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<MicroblogDetailHeaderActionButton>& forwardButton() const { return forwardButton_; }
  const std::shared_ptr<MicroblogDetailHeaderActionButton>& commentButton() const { return commentButton_; }
  const std::shared_ptr<MicroblogDetailHeaderActionButton>& praiseButton() const { return praiseButton_; }
  const std::shared_ptr<plat::ImageView>& bkgView() const { return bkgView_; }

 private:
  std::weak_ptr<MicroBlogHeaderViewDelegate> delegate_;
  std::shared_ptr<MicroblogDetailHeaderActionButton> forwardButton_;
  std::shared_ptr<MicroblogDetailHeaderActionButton> commentButton_;
  std::shared_ptr<MicroblogDetailHeaderActionButton> praiseButton_;
  std::shared_ptr<plat::ImageView> bkgView_;
};
