/*
 * Declares a button that shows one post's shared link, and the interface through which its taps
 * reach a listener. MicroblogWeiboContentView drives it in a fixed order: ask
 * getShareContentButtonHeight, set the frame with that height, then call drawShareContentButton.
 * The button keeps the post by shared pointer but holds its listener weakly.
 */
#pragma once
// The share card of a post that shares a link: its icon, two lines of content and an optional
// source line. A tap reports the post last drawn.

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/microblog/common/UIMicroblogInfo.h"

class MicroblogShareContentButtonDelegate {
 public:
  virtual ~MicroblogShareContentButtonDelegate() = default;
  virtual void onClickShareButtonView(const std::shared_ptr<UIMicroblogInfo>& /*post*/) {}
};

class MicroblogShareContentButton : public plat::Button {
 public:
  static constexpr const char* kBackgroundImage = "weibo_source_tweet_bg";
  static constexpr const char* kIconPlaceholder = "weibo_ic_share";
  static constexpr long long kIconSize = 160;

  explicit MicroblogShareContentButton(plat::Rect frame = {});
  std::string className() const override { return "MicroblogShareContentButton"; }

  // Also called for posts that are only being measured, so it cannot count on this post having
  // been drawn.
  double getShareContentButtonHeight(const UIMicroblogInfo& post);
  void drawShareContentButton(const std::shared_ptr<UIMicroblogInfo>& post);
  void onClickShareView();

  // Does not keep the listener alive: someone else must own it, and once it is gone lock() gives
  // null.
  std::weak_ptr<MicroblogShareContentButtonDelegate> shareDelegate;
  const std::shared_ptr<plat::ImageView>& shareIconImageView() const { return shareIconImageView_; }
  const std::shared_ptr<plat::Label>& shareContentLabel() const { return shareContentLabel_; }
  const std::shared_ptr<plat::Label>& shareFromLabel() const { return shareFromLabel_; }
  const std::shared_ptr<UIMicroblogInfo>& uiMicroblog() const { return uiMicroblog_; }

 private:
  void resetFonts();

  std::shared_ptr<plat::ImageView> shareIconImageView_;
  std::shared_ptr<plat::Label> shareContentLabel_;
  std::shared_ptr<plat::Label> shareFromLabel_;
  std::shared_ptr<UIMicroblogInfo> uiMicroblog_;
};
