/*
 * Declares the bar and the listener it reports to. A caller constructs the bar with its frame,
 * sets the delegate and calls drawBottomView for each post; the two change methods can then update
 * one button without laying out the row again. The bar shares ownership of the post but holds its
 * delegate weakly.
 */
#pragma once
// The bar of favourite, forward, comment and praise buttons under a post: 44 points at the bottom
// of the detail page. Each button shows a 14-point icon and its count, or its name for 0. The
// shown buttons share the width in slots of W / n - 0.5 separated by 0.5-point lines. Favourite
// and praise change on screen at once when tapped; the work is the listener's.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

// A forward declaration is enough, since the post appears here only inside a shared_ptr.
class UIMicroblogInfo;

// Receives the taps. The favourite and praise calls carry no arguments and arrive after the bar
// has redrawn itself, so isFavorited and isPraise already give the new state at that point.
class MicroblogDetailBottomViewDelegate {
 public:
  virtual ~MicroblogDetailBottomViewDelegate() = default;
  virtual void favoriteMicroblog() = 0;
  virtual void forwardMicroblog() = 0;
  virtual void commentMicroblog() = 0;
  virtual void praiseMicroblog() = 0;
};

class MicroblogDetailBottomView : public plat::View {
 public:
  static constexpr double kIconSide = 14;
  static constexpr const char* kCollectKey = "MicroblogDetailMoreActionItemView_Collect";
  static constexpr const char* kForwardKey = "MicroBlogDetailViewController.showForwardMenu2";
  static constexpr const char* kCommentKey = "MessageBoxViewController.commentMyBtnTitle";
  static constexpr const char* kPraiseKey = "MessageBoxViewController.praiseMyBtnTitle";
  static constexpr const char* kCollectIcon = "social_weibo_icon_collect_normal";
  static constexpr const char* kCollectChosenIcon = "social_weibo_icon_collect_chose";
  static constexpr const char* kForwardIcon = "social_view_icon_forword_normal";
  static constexpr const char* kCommentIcon = "social_weibo_icon_comments";
  static constexpr const char* kPraiseIcon = "social_weibo_icon_praise_normal";
  static constexpr const char* kPraiseChosenIcon = "social_weibo_icon_praise_chose";

  explicit MicroblogDetailBottomView(plat::Rect frame = {});
  std::string className() const override { return "MicroblogDetailBottomView"; }

  // Applies one skin font to all four titles; drawBottomView calls it with its own key, so a font
  // set earlier is replaced at the next draw.
  void changeButtomFont(const std::string& fontKey);
  void drawBottomView(const std::shared_ptr<UIMicroblogInfo>& post);
  // Sets flag, icon and title together, without touching the post or calling the delegate.
  void changeFavoriteImage(bool favorited, std::uint64_t favoriteNum);
  void changePraiseImage(bool praised, double praiseNum);

  void favorite();
  void forward();
  void comment();
  void praise();

  // The bar does not keep its listener alive; once the listener is gone, taps still redraw the bar
  // but reach nobody.
  void setDelegate(std::weak_ptr<MicroblogDetailBottomViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<plat::Button>& favoriteButton() const { return favoriteButton_; }
  const std::shared_ptr<plat::Button>& forwardButton() const { return forwardButton_; }
  const std::shared_ptr<plat::Button>& commentButton() const { return commentButton_; }
  const std::shared_ptr<plat::Button>& praiseButton() const { return praiseButton_; }
  // Each separator is named after the button on its left and has an empty frame when that button
  // has no slot.
  const std::shared_ptr<plat::ImageView>& seperateLine_Favorite() const { return seperateLine_Favorite_; }
  const std::shared_ptr<plat::ImageView>& seperateLine_Forward() const { return seperateLine_Forward_; }
  const std::shared_ptr<plat::ImageView>& seperateLine_Comment() const { return seperateLine_Comment_; }
  const std::shared_ptr<plat::ImageView>& horSeperateLine() const { return horSeperateLine_; }
  // Null until drawBottomView has been given a post.
  const std::shared_ptr<UIMicroblogInfo>& uiMicroblog() const { return uiMicroblog_; }
  // What the bar shows now, which after a tap can differ from the stored post until the next draw.
  bool isFavorited() const { return isFavorited_; }
  bool isPraise() const { return isPraise_; }

 private:
  void initSubView();
  // tap is the member function run on touch-up inside; gap is the space in points between icon and
  // title.
  std::shared_ptr<plat::Button> makeButton(const char* icon, double gap,
                                           void (MicroblogDetailBottomView::*tap)());

  std::weak_ptr<MicroblogDetailBottomViewDelegate> delegate_;
  // Created in the constructor and kept for the bar's life; a button without a slot is hidden, not
  // removed.
  std::shared_ptr<plat::Button> favoriteButton_, forwardButton_, commentButton_, praiseButton_;
  std::shared_ptr<plat::ImageView> seperateLine_Favorite_, seperateLine_Forward_, seperateLine_Comment_;
  std::shared_ptr<plat::ImageView> horSeperateLine_;
  std::shared_ptr<UIMicroblogInfo> uiMicroblog_;
  bool isFavorited_ = false;
  bool isPraise_ = false;
};
