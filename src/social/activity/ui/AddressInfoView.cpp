/*
 * Places an icon, a title and an arrow once, in the constructor, at positions worked out from the
 * frame; later frame changes are not followed here.
 */
#include "social/activity/ui/AddressInfoView.h"

#include "platform/ui/Font.h"
#include "social/activity/ui/ActivityComponentHelper.h"
#include "social/activity/ui/ActivityViews.h"

using activity_views::rect;

std::shared_ptr<AddressInfoView> AddressInfoView::initWithFrame(const plat::Rect& frame) {
  return std::make_shared<AddressInfoView>(frame);
}

AddressInfoView::AddressInfoView(const plat::Rect& frame) : plat::View(frame) {
  addrImg_ = std::make_shared<plat::ImageView>(rect(15, 7, 16, 16));
  addrImg_->setImage(ActivityComponentHelper::imageNamed(kIconImage));
  addSubview(addrImg_);
  // At x 0 and width 320 the arrow spans 297 to 313 and the title 36 to 302.
  const double arrowX = frame.origin.x + frame.width() - 23;
  arrowImg_ = std::make_shared<plat::ImageView>(rect(arrowX, 7, 16, 16));
  arrowImg_->setImage(ActivityComponentHelper::imageNamed(kArrowImage));
  addSubview(arrowImg_);
  title_ = std::make_shared<plat::Label>(rect(36, 6, arrowX - 31, 19));
  title_->setFont(plat::Font::systemFont(13));
  addSubview(title_);
}
