/*
 * Builds the reader's bottom bar of page slider, page and study-time labels and a switch button,
 * and passes user actions to the delegate. A footer has to come from create(), which runs loadUI
 * on it. Both slider notices meet in progressDidChange, while the button calls the delegate
 * straight from its handler.
 */
#include "elearning/downloads/Document/Reader/DocumentFooterView.h"

#include <cmath>

#include "elearning/downloads/Document/Reader/DocumentReaderColors.h"
#include "elearning/shell/ui/ElearningResources.h"

// loadUI uses shared_from_this(), which works only once a shared pointer owns the view, so it
// cannot run in the constructor.
std::shared_ptr<DocumentFooterView> DocumentFooterView::create(plat::Rect frame) {
  auto footer = std::make_shared<DocumentFooterView>(frame);
  footer->loadUI();
  return footer;
}

void DocumentFooterView::loadUI() {
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  // The 60 points are the left margin of 10 and the 50 of the switch button: with a width of 320
  // the slider is created 260 wide, from 10 to 270, where the button begins.
  const double sliderWidth = std::floor(width - 60);
  setBackgroundColor(documentReaderHex(0x111111, 0.8));
  const auto self = std::static_pointer_cast<DocumentFooterView>(shared_from_this());
  // The footer holds the slider and the button, and they hold the handlers, so these capture a
  // weak pointer to avoid an ownership cycle.
  std::weak_ptr<DocumentFooterView> weak = self;

  progressSlider_ = VMSlider::create(plat::Rect{{10, 5}, {sliderWidth, 20}}, self, {});
  progressSlider_->setValue(0);
  progressSlider_->setContinuous(false);
  progressSlider_->setAutoresizingMask(plat::kFlexibleWidth);
  const plat::Image minTrack = imageFrombundle("video_min.png");
  const plat::Image maxTrack = imageFrombundle("video_max.png");
  progressSlider_->setMinimumTrackImage(minTrack.stretchableImage(2, 0));
  progressSlider_->setMaximumTrackImage(maxTrack.stretchableImage(2, 0));
  progressSlider_->setThumbImage(imageFrombundle("video_thumb.png"), plat::kStateNormal);
  progressSlider_->setThumbImage(imageFrombundle("video_thumb2.png"), plat::kStateHighlighted);
  progressSlider_->setKeyPointImage(imageFrombundle("video_study.png"));
  progressSlider_->setKeyPointCenterY(10.5);
  progressSlider_->addTarget(
      [weak](plat::Control&) {
        if (const auto footer = weak.lock()) footer->progressDidChange();
      },
      plat::kValueChanged);
  addSubview(progressSlider_);

  const auto label = [](plat::Rect frame, const std::string& text) {
    auto made = std::make_shared<plat::Label>(frame);
    made->setText(text);
    made->setTextColor(plat::Color::whiteColor());
    made->setFont(plat::Font::systemFont(12));
    made->setBackgroundColor(plat::Color::clearColor());
    return made;
  };
  labelPage_ = label({{12, 10}, {120, 30}}, "");
  addSubview(labelPage_);
  // Begins 10 points after the page label, which ends at 132, and takes the rest up to
  // sliderWidth; a slider width of 260 leaves 118 for the time.
  labelStudyTime_ = label({{142, 10}, {sliderWidth - 142, 30}}, kInitialStudyTime);
  labelStudyTime_->setTextAlignment(plat::TextAlignment::Right);
  labelStudyTime_->setHidden(false);
  addSubview(labelStudyTime_);

  btnSwitch_ = std::make_shared<plat::Button>(plat::Rect{{width - 50, 0}, {50, height}});
  btnSwitch_->setImage(imageFrombundle("video_switch2"), plat::kStateNormal);
  btnSwitch_->setImage(imageFrombundle("video_switch"), plat::kStateSelected);
  btnSwitch_->addTarget(
      [weak](plat::Control& sender) {
        const auto footer = weak.lock();
        if (!footer) return;
        if (const auto delegate = footer->delegate())
          delegate->footerViewSwitchBtnPress(*footer, static_cast<plat::Button*>(&sender));
      },
      plat::kTouchUpInside);
  addSubview(btnSwitch_);
}

void DocumentFooterView::layoutSubviews() {
  plat::View::layoutSubviews();
  // A layout pass may come before loadUI has made the slider.
  if (!progressSlider_) return;
  plat::Point centre = progressSlider_->center();
  centre.x = bounds().size.width / 2;
  progressSlider_->setCenter(centre);
}

// Reports a slider change unless the slider's isUpdatethumbRect() is false. Without a delegate the
// change is dropped.
void DocumentFooterView::progressDidChange() {
  if (!progressSlider_ || !progressSlider_->isUpdatethumbRect()) return;
  if (const auto delegate = this->delegate()) delegate->footerViewSliderDidChange(*this, *progressSlider_);
}

// The value passed in is not used: the delegate receives the slider and reads the position from
// it, as it does after a value change.
void DocumentFooterView::sliderTouchUpInsideAtValue(VMSlider& /*slider*/, double /*value*/) {
  progressDidChange();
}
