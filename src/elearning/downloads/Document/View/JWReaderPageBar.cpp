/*
 * Lets a reader pick a page with a slider and shows the number in a bubble while the thumb moves.
 * Value changes run updatePageBar, which places the bubble, fades it in and restarts one timer;
 * when that timer fires, disPopView fades the bubble out. Lifting the finger on the slider runs
 * updatePage, which hands the page to the delegate. Bubble and request both round through pageOf,
 * so they name the same page for the same slider value.
 */
#include "elearning/downloads/Document/View/JWReaderPageBar.h"

#include <chrono>
#include <cmath>
#include <string>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/ui/ImageView.h"

namespace {

// Rounds up, so 3.2 counts as page 4 while exactly 3 stays page 3.
int pageOf(double value) {
  return static_cast<int>(std::ceil(value));
}

plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

}  // namespace

JWReaderPageBar::JWReaderPageBar(plat::Rect frame) : plat::View(frame) {}

JWReaderPageBar::~JWReaderPageBar() {
  // The run loop may outlive the bar, so a pending fade-out is stopped here.
  if (timer_) timer_->invalidate();
}

std::shared_ptr<JWReaderPageBar> JWReaderPageBar::create(
    plat::Rect frame, std::shared_ptr<const JWReaderPageBarDocument> document) {
  // Construction takes two steps because loadUI calls shared_from_this, which needs a shared_ptr
  // that already owns the bar. The document is set in between, since loadUI reads its page count
  // and page number.
  auto bar = std::make_shared<JWReaderPageBar>(frame);
  bar->document_ = std::move(document);
  bar->loadUI();
  return bar;
}

void JWReaderPageBar::loadUI() {
  setAutoresizesSubviews(true);
  setUserInteractionEnabled(true);
  setContentMode(plat::ContentMode::Redraw);
  setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  setBackgroundColor(plat::Color::clearColor());

  const plat::Size size = bounds().size;
  pageSlider_ = std::make_shared<plat::Slider>(plat::Rect{{10, 0}, {size.width - 20, size.height}});
  pageSlider_->setAutoresizesSubviews(true);
  pageSlider_->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleWidth |
                                   plat::kFlexibleRightMargin);
  const plat::Image minTrack = imageFrombundle(kMinTrackImage);
  const plat::Image maxTrack = imageFrombundle(kMaxTrackImage);
  pageSlider_->setMinimumTrackImage(minTrack.stretchableImage(static_cast<int>(minTrack.width() * 0.5), 0));
  pageSlider_->setMaximumTrackImage(maxTrack.stretchableImage(static_cast<int>(maxTrack.width() * 0.5), 0));
  pageSlider_->setThumbImage(imageFrombundle(kThumbImage), plat::kStateNormal);
  pageSlider_->setMinimumValue(1);
  pageSlider_->setMaximumValue(document_ ? document_->pageCount().intValue() : 0);
  pageSlider_->setValue(document_ ? document_->pageNumber().intValue() : 0);
  // The bar owns the slider and the slider owns these handlers; a strong capture would form a
  // cycle and the bar would never be freed.
  std::weak_ptr<JWReaderPageBar> weakSelf = std::static_pointer_cast<JWReaderPageBar>(shared_from_this());
  pageSlider_->addTarget(
      [weakSelf](plat::Control& sender) {
        if (auto self = weakSelf.lock()) self->updatePageBar(static_cast<plat::Slider&>(sender));
      },
      plat::kValueChanged);
  pageSlider_->addTarget(
      [weakSelf](plat::Control&) {
        if (auto self = weakSelf.lock()) self->updatePage();
      },
      plat::kTouchUpInside);
  addSubview(pageSlider_);

  const plat::Image bubble = imageFrombundle(kBubbleImage);
  popView_ = std::make_shared<plat::View>(plat::Rect{{0, -10}, {bubble.width(), bubble.height()}});
  // The bubble picture repeated over the bubble, as a pattern background would.
  auto pattern = std::make_shared<plat::ImageView>(popView_->bounds());
  pattern->setImage(bubble.resizableImage({}, plat::Image::ResizingMode::Tile));
  pattern->setAutoresizingMask(plat::kFlexibleSize);
  popView_->addSubview(pattern);
  // Alpha and the hidden flag are separate switches: the fades change only alpha, so the bubble
  // stays unseen until showPopView clears the flag.
  popView_->setAlpha(0);
  popView_->setHidden(true);
  // As a child of the slider, the bubble is placed in the slider's coordinates.
  pageSlider_->addSubview(popView_);

  const plat::Size bubbleSize = popView_->bounds().size;
  popLabel_ =
      std::make_shared<plat::Label>(plat::Rect{{2.5, 2}, {bubbleSize.width - 5, bubbleSize.height * 0.5}});
  popLabel_->setTextAlignment(plat::TextAlignment::Center);
  popLabel_->setTextColor(plat::Color::whiteColor());
  popLabel_->setBackgroundColor(plat::Color::clearColor());
  popLabel_->setAlpha(0);
  popLabel_->setFont(plat::Font::systemFont(10));
  popView_->addSubview(popLabel_);

  // Gives the bubble its first place and text and starts the first fade-out; the bubble and its
  // label must exist by now.
  updatePageBar(*pageSlider_);
}

void JWReaderPageBar::setPageValue(double value) {
  pageSlider_->setValue(static_cast<float>(value));
}

void JWReaderPageBar::hidePopView() {
  popView_->setHidden(true);
}

void JWReaderPageBar::showPopView() {
  popView_->setHidden(false);
}

void JWReaderPageBar::updatePageBar(plat::Slider& slider) {
  const double v = slider.value();
  const int count = document_ ? document_->pageCount().intValue() : 0;
  const int page = pageOf(v);
  const plat::Rect f = popView_->frame();
  // Dividing by count + 1 also keeps a bar without pages from dividing by zero. With a slider 315
  // wide, 9 pages and value 5, x is 300 * 5 / 10 - 3 = 147.
  popView_->setFrame({{(slider.frame().width() - 15) * v / (count + 1) - 3, -16}, f.size});
  popLabel_->setText(std::to_string(page));
  // Three digits need the smaller font to fit the bubble.
  popLabel_->setFont(plat::Font::systemFont(page < 100 ? 10 : 8));
  auto bubble = popView_;
  auto label = popLabel_;
  plat::View::animate(kFadeDuration, [bubble, label] {
    bubble->setAlpha(1);
    label->setAlpha(1);
  });
  // Without this, the timer of an earlier move would fade the bubble while the thumb is still
  // moving.
  if (timer_) timer_->invalidate();
  std::weak_ptr<JWReaderPageBar> weakSelf = std::static_pointer_cast<JWReaderPageBar>(shared_from_this());
  timer_ = plat::Timer::scheduledTimer(seconds(kBubbleSeconds), false, [weakSelf](plat::Timer&) {
    if (auto self = weakSelf.lock()) self->disPopView();
  });
}

void JWReaderPageBar::updatePage() {
  // Without a live delegate the request is dropped.
  if (auto d = delegate()) d->pageBarGotoPage(pageOf(pageSlider_->value()));
}

// Leaves the hidden flag alone, so the next updatePageBar can fade the bubble in again.
void JWReaderPageBar::disPopView() {
  auto bubble = popView_;
  auto label = popLabel_;
  plat::View::animate(kFadeDuration, [bubble, label] {
    bubble->setAlpha(0);
    label->setAlpha(0);
  });
}
