#pragma once
// The more-actions sheet of the detail page: a dimmed screen over a panel that offers one action
// for the post (delete for one's own post, kind 1, after a confirmation; report for anybody
// else's, kind 2, at once) and a cancel button. Cancel, and any touch on the sheet outside the
// item, close it without an action.
//
//   sheet->clickActionItem = [](std::uint64_t kind) { ... };
//   sheet->drawActionViewWithUIMicroblog(post);
//   sheet->showInApplicationWindow();

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "social/microblog/detail/MicroblogDetailMoreActionItemView.h"

class UIMicroblogInfo;

class MicroblogDetailMoreActionView : public plat::View, public plat::AlertViewDelegate {
 public:
  static constexpr double kCancelHeight = 44;
  static constexpr double kPanelHeight = 119;
  static constexpr const char* kCancelKey = "MicroBlogDetailViewController.onMore1";
  static constexpr const char* kAlertTitleKey = "MicroBlogDetailViewController.onMore2";
  static constexpr const char* kAlertMessageKey = "MicroBlogDetailViewController.makeSureDeleteMicroBlog";
  static constexpr const char* kConfirmKey = "MicroBlogEditDecorator.chatInputViewTakePic4";

  explicit MicroblogDetailMoreActionView(plat::Rect frame);
  std::string className() const override { return "MicroblogDetailMoreActionView"; }

  void drawActionViewWithUIMicroblog(const std::shared_ptr<UIMicroblogInfo>& post);
  // On the key window when it is of normal level, else on the first window of normal level.
  void showInApplicationWindow();

  void onActionButtonWithType(std::uint64_t kind);
  void sureDeleteWithType(std::uint64_t kind);
  void clickItemWithType(std::uint64_t kind);
  void clickedButtonAtIndex(plat::AlertView& alert, long index) override;
  void onClickCancleButton() { close(); }
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void close();

  std::function<void(std::uint64_t kind)> clickActionItem;
  std::uint64_t actionType() const { return actionType_; }
  const std::shared_ptr<plat::Button>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<plat::ImageView>& actionView() const { return actionView_; }
  const std::shared_ptr<plat::ImageView>& alphaImageView() const { return alphaImageView_; }
  const std::shared_ptr<MicroblogDetailMoreActionItemView>& itemView() const { return itemView_; }
  void layoutSubviews() override;

 private:
  void initSubViews();

  std::shared_ptr<plat::Button> cancelButton_;
  std::shared_ptr<plat::ImageView> actionView_;
  std::shared_ptr<plat::ImageView> topLineImageView_, bottomLineImageView_;
  std::shared_ptr<plat::ImageView> alphaImageView_;
  std::shared_ptr<MicroblogDetailMoreActionItemView> itemView_;
  std::uint64_t actionType_ = 0;
};
