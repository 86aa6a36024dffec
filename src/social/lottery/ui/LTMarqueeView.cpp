/*
 * Lays out one winner as avatar, name, prize text and date from left to right. The constructor
 * sets provisional frames; filling the entry then fixes the prize's width and moves all that
 * depends on it, so a view can be refilled with another winner.
 */
#include "social/lottery/ui/LTMarqueeView.h"

#include "social/lottery/ui/LTUtil.h"
#include "social/lottery/ui/LTViewSupport.h"
#include "usercenter/sdk/UCECircleAvatarView.h"
#include "usercenter/sdk/UCUserInterface.h"

LTMarqueeView::LTMarqueeView(plat::Rect frame) : plat::View(frame) {
  avatarImageView_ = std::make_shared<UCECircleAvatarView>(plat::Rect{5, 3, 24, 24});
  addSubview(avatarImageView_);
  userNameLabel_ = lt_ui::label(plat::Rect{34, 0, 50, kHeight}, 14, "marquee_userName");
  userNameLabel_->setAdjustsFontSizeToFitWidth(true);
  userNameLabel_->setMinimumScaleFactor(6.0 / 7.0);
  addSubview(userNameLabel_);
  prizeInfoLabel_ = lt_ui::label(plat::Rect{89, 0, 120, kHeight}, 14, "marquee_prizeInfo");
  addSubview(prizeInfoLabel_);
  dateLabel_ =
      lt_ui::label(plat::Rect{prizeInfoLabel_->frame().maxX() + 5, 0, 45, kHeight}, 14, "marquee_date");
  addSubview(dateLabel_);
}

// The order matters: the date starts at the prize's new right edge, and the view ends after the
// date. With a width of 100 the prize spans 89 to 189, the date 194 to 239, and the view becomes
// 247 wide, which is kFixedWidth plus 100.
void LTMarqueeView::setContentWithElementContent(const LTMarqueeEntry& entry, float prizeWidth) {
  entry_ = entry;
  avatarImageView_->setAvatarWithUid(entry.uid, LTUtil::imageNamed(lt_ui::kAvatarPlaceholderImage));
  UCUserInterface::setTextWithUid(userNameLabel_, entry.uid);
  prizeInfoLabel_->setText(entry.prizeInfo);
  plat::Rect prize = prizeInfoLabel_->frame();
  prize.size.width = prizeWidth;
  prizeInfoLabel_->setFrame(prize);
  dateLabel_->setText(entry.date);
  plat::Rect date = dateLabel_->frame();
  date.origin.x = prize.maxX() + 5;
  dateLabel_->setFrame(date);
  plat::Rect own = frame();
  own.size.width = date.maxX() + 8;
  setFrame(own);
}
