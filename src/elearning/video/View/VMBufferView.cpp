/*
 * Stacks a turning picture over a translucent text band and keeps both in step with loading
 * progress. initWithFrame builds the subviews, and showBuffer, showTip and changeTip use them
 * unchecked, so these need a view made by that factory rather than by the constructor alone.
 * showBuffer drives the rest: it starts or stops the picture, writes the text, and lets showTip
 * pick the band's layout. isShow_ carries over from one call to the next, which is how a first
 * appearance is told from a progress update.
 */
#include "elearning/video/View/VMBufferView.h"

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/base/RandomSource.h"
#include "platform/ui/Font.h"

namespace {

const plat::Color kTextColor = plat::Color::rgb255(0xE9, 0xE9, 0xE9);

}  // namespace

VMBufferView::VMBufferView(plat::Rect frame) : plat::View(frame) {}

std::shared_ptr<VMBufferView> VMBufferView::initWithFrame(plat::Rect frame) {
  auto view = std::make_shared<VMBufferView>(frame);
  const auto image = imageFrombundle("video_loading");
  // The caller's frame is replaced here. The 60 is a gap of 20 plus a band of 40: with a picture
  // and indicator both 50 high, the view is 110 high and the band runs from 70 to 110.
  view->setFrame({{0, 0}, {200, image.height() + 60}});
  view->setBackgroundColor(plat::Color::clearColor());
  view->activityView_ = std::make_shared<CMActivityIndicatorView>(image);
  const auto indicator = view->activityView_->frame().size;
  view->activityView_->setCenter({100, indicator.height / 2});
  view->addSubview(view->activityView_);

  // bandY() reads the indicator's frame, so activityView_ has to be set before this.
  view->labelBgView_ = std::make_shared<plat::ImageView>(plat::Rect{{0, view->bandY()}, {200, 20}});
  view->labelBgView_->setBackgroundColor(plat::Color::rgb255(0x11, 0x11, 0x11, 0.3));
  view->addSubview(view->labelBgView_);
  view->loadingLable_ =
      std::make_shared<plat::Label>(plat::Rect{{0, 0}, {200, 20}}, localStringByKey("ls_loading"));
  view->loadingLable_->setTextColor(kTextColor);
  view->loadingLable_->setFont(plat::Font::systemFont(14));
  view->loadingLable_->setTextAlignment(plat::TextAlignment::Center);
  view->labelBgView_->addSubview(view->loadingLable_);
  view->tipLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{0, 20}, {200, 20}}, localStringByKey(kTipKeys[0]));
  view->tipLabel_->setTextColor(kTextColor);
  view->tipLabel_->setFont(plat::Font::systemFont(13));
  view->tipLabel_->setTextAlignment(plat::TextAlignment::Center);
  view->labelBgView_->addSubview(view->tipLabel_);
  return view;
}

double VMBufferView::bandY() const {
  return activityView_->frame().size.height + 20;
}

void VMBufferView::showBuffer(bool show, double percent, bool hasTip) {
  if (!show) {
    isShow_ = false;
    setHidden(true);
    activityView_->stopAnimating();
    return;
  }
  setHidden(false);
  activityView_->startAnimating();
  const std::string loading = localStringByKey("ls_loading");
  // The cast cuts off decimals, so 0.456 reads 45%. Zero or a negative fraction leaves the bare
  // loading text.
  loadingLable_->setText(percent > 0 ? loading + std::to_string(static_cast<int>(percent * 100)) + "%"
                                     : loading);
  // isShow_ still holds the state from the previous call here, so this test has to come before the
  // assignment below.
  if (!isShow_) changeTip();
  showTip(hasTip);
  isShow_ = true;
}

void VMBufferView::showTip(bool show) {
  tipLabel_->setHidden(!show);
  const double y = bandY();
  if (show) {
    labelBgView_->setFrame({{0, y}, {200, 40}});
    loadingLable_->setFrame({{0, 0}, {200, 20}});
  } else {
    // The narrow band stays centred: 50 + 100 + 50 = 200. The label's frame is relative to the
    // band, so its x stays 0.
    labelBgView_->setFrame({{50, y}, {100, 20}});
    loadingLable_->setFrame({{0, 0}, {100, 20}});
  }
}

void VMBufferView::changeTip() {
  // The remainder stays within the array: a draw of 7 gives 7 % 3 = 1, the second key. The same
  // hint may come up twice running.
  tipLabel_->setText(localStringByKey(kTipKeys[plat::RandomSource::next32() % kTipKeys.size()]));
}
