/*
 * Shows a guide picture at the top of a dark, translucent overlay until a touch calls close().
 */
#include "social/microblog/detail/MicroblogHotWeiboGuideView.h"

#include "platform/notify/NotificationCenter.h"
#include "social/microblog/detail/MicroblogDetailSkin.h"

MicroblogHotWeiboGuideView::MicroblogHotWeiboGuideView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::blackColor());
  setAlpha(0.8);
  setAutoresizingMask(plat::kFlexibleSize);
  guideImageView_ = std::make_shared<plat::ImageView>();
  guideImageView_->setFrame({0, 0, frame.size.width, kGuideHeight});
  guideImageView_->setBackgroundColor(plat::Color::clearColor());
  guideImageView_->setImage(mb_detail::image(kGuideImage));
  addSubview(guideImageView_);
}

void MicroblogHotWeiboGuideView::touchesBegan(const plat::TouchSet&, const plat::Event&) {
  close();
}

void MicroblogHotWeiboGuideView::close() {
  // Posted even when the view has no superview, so a repeated call posts again. Removal comes last
  // because it may drop the last reference to this view.
  plat::NotificationCenter::defaultCenter()->post(kRestartCarouselNotification, plat::Value());
  if (superview()) removeFromSuperview();
}
