/*
 * Keeps a row of key-point buttons over a slider and decides where the thumb is drawn. A button's
 * tag ties it to its entry in keyPointArr_, and presses, holds and relayout all go through that
 * tag. thumbRectForBounds is more than a getter: it updates lastThumbRect_ and the armed flag
 * isLastThumbRectReturn_ and may ask the delegate, so its result depends on earlier calls.
 */
#include "elearning/video/View/VMSlider.h"

#include <cmath>

#include "platform/ui/Touch.h"

namespace {

// A position the slider can place: a number that is finite (an unknown duration upstream gives
// infinite or undefined fractions, which would put a button nowhere).
bool isPosition(const plat::Value& entry) {
  return entry.isNumber() && std::isfinite(entry.doubleValue());
}

}  // namespace

VMSlider::VMSlider(plat::Rect frame) : plat::Slider(frame) {}

std::shared_ptr<VMSlider> VMSlider::create(plat::Rect frame,
                                           const std::shared_ptr<VMSliderDelegate>& delegate,
                                           std::vector<plat::Value> keyPointArr) {
  auto slider = std::make_shared<VMSlider>(frame);
  slider->delegate_ = delegate;
  slider->keyPointArr_ = std::move(keyPointArr);
  // Has to follow make_shared, because createKeyPoint uses shared_from_this for the press
  // handlers.
  slider->loadUI();
  return slider;
}

void VMSlider::loadUI() {
  keyPointBtnArr_.clear();
  createKeyPoint();
}

void VMSlider::createKeyPoint() {
  const plat::Rect frame = this->frame();
  for (std::size_t i = 0; i < keyPointArr_.size(); ++i) {
    if (!isPosition(keyPointArr_[i])) continue;
    const auto f = static_cast<float>(keyPointArr_[i].doubleValue());
    auto button = std::make_shared<plat::Button>(plat::Rect{{0, 0}, {kKeyPointSide, kKeyPointSide}});
    button->setBackgroundColor(plat::Color::clearColor());
    button->setImage(keyPointImage_, plat::kStateNormal);
    button->setAutoresizingMask(plat::kFlexibleLeftMargin | plat::kFlexibleRightMargin);
    // The tag counts skipped entries too: positions 0.2, infinity and 0.7 give buttons tagged 100
    // and 102, so the delegate's index fits the caller's array.
    button->setTag(kKeyPointTagBase + static_cast<long>(i));
    std::weak_ptr<VMSlider> weakSelf = std::static_pointer_cast<VMSlider>(shared_from_this());
    button->addTarget(
        [weakSelf](plat::Control& sender) {
          if (auto self = weakSelf.lock()) self->keyPointPressed(sender);
        },
        plat::kTouchUpInside);
    button->setCenter({f * frame.width(), frame.height() / 2});
    addSubview(button);
    bringSubviewToFront(button);
    keyPointBtnArr_.push_back(std::move(button));
  }
}

void VMSlider::keyPointPressed(plat::Control& button) {
  if (auto d = delegate()) d->sliderPressKeyPointIndex(*this, button.tag() - kKeyPointTagBase);
}

void VMSlider::setKeyPointArr(std::vector<plat::Value> keyPointArr, const plat::Image& keyPointImage) {
  // Buttons left in the view would stay visible and share tags with the new ones, and viewWithTag
  // could then find the wrong button.
  for (const auto& button : keyPointBtnArr_)
    button->removeFromSuperview();
  keyPointBtnArr_.clear();
  keyPointArr_ = std::move(keyPointArr);
  // Comes before createKeyPoint, which puts the current image on each button it makes.
  setKeyPointImage(keyPointImage);
  createKeyPoint();
}

void VMSlider::setKeyPointImage(const plat::Image& image) {
  if (image.isEmpty()) return;
  keyPointImage_ = image;
  for (const auto& button : keyPointBtnArr_) {
    button->setBackgroundColor(plat::Color::clearColor());
    button->setImage(keyPointImage_, plat::kStateNormal);
  }
}

void VMSlider::setKeyPointCenterY(double y) {
  for (const auto& button : keyPointBtnArr_)
    button->setCenter({button->center().x, y});
}

void VMSlider::refreshKeyPointLayout() {
  const plat::Rect frame = this->frame();
  for (std::size_t i = 0; i < keyPointArr_.size(); ++i) {
    if (!isPosition(keyPointArr_[i])) continue;
    const auto f = static_cast<float>(keyPointArr_[i].doubleValue());
    if (auto button = viewWithTag(kKeyPointTagBase + static_cast<long>(i)))
      button->setCenter({f * frame.width(), frame.height() / 2});
  }
}

plat::Rect VMSlider::thumbRectForBounds(const plat::Rect& bounds, const plat::Rect& /*trackRect*/,
                                        double value) {
  // While frozen the slider's value may go on changing; only the drawn thumb stands still.
  if (!isUpdatethumbRect_) return lastThumbRect_;
  const plat::Size thumb = thumbSize();
  // x is the thumb's left edge: with a width of 400, a thumb 20 wide and value 0.5 it is 190.
  const double x = bounds.width() * value - thumb.width / 2;
  for (const auto& button : keyPointBtnArr_) {
    // A key point at or ahead of the left edge arms the hold.
    if (x <= button->center().x) {
      isLastThumbRectReturn_ = true;
      continue;
    }
    if (!isLastThumbRectReturn_) continue;
    auto d = delegate();
    if (!d) break;
    // With the key point's centre at 100 and the thumb at 190, a yes draws it at 90 if the last
    // place was 0, but leaves a last place of 95 as it is. One call asks the delegate at most
    // once.
    if (d->sliderPanAtKeyPointIndex(*this, button->tag() - kKeyPointTagBase)) {
      isLastThumbRectReturn_ = false;
      // Held where it was drawn last, but never behind the key point that holds it: after a jump
      // (a resume, a seek) the last place drawn lies far behind, as far back as the bar's start.
      const double atPoint = button->center().x - thumb.width / 2;
      // The sizes differ before the first drawing, when the rectangle is still the default one, or
      // after a change of the thumb.
      if (lastThumbRect_.size != thumb || lastThumbRect_.x() < atPoint)
        lastThumbRect_ = {{atPoint, (bounds.height() - thumb.height) / 2}, thumb};
      return lastThumbRect_;
    }
    break;
  }
  lastThumbRect_ = {{x, (bounds.height() - thumb.height) / 2}, thumb};
  return lastThumbRect_;
}

void VMSlider::drawRect(const plat::Rect& rect) {
  plat::Slider::drawRect(rect);
  // The platform draws the thumb over the subviews' place; the key points stay on top.
  for (const auto& button : keyPointBtnArr_)
    bringSubviewToFront(button);
}

void VMSlider::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  isTouchMove_ = false;
  plat::Slider::touchesBegan(touches, event);
}

void VMSlider::touchesMoved(const plat::TouchSet& touches, const plat::Event& event) {
  isTouchMove_ = true;
  plat::Slider::touchesMoved(touches, event);
}

void VMSlider::touchesEnded(const plat::TouchSet& touches, const plat::Event& event) {
  plat::Slider::touchesEnded(touches, event);
  // A moved touch was a drag, which the base class has already handled.
  if (isTouchMove_ || touches.empty()) return;
  const double width = frame().width();
  // Guards the division below.
  if (width <= 0) return;
  setValue(touches.front()->locationInView(this).x / width, true);
  // Reports value() as the slider holds it after setValue, so a touch at x 100 on a width of 400
  // asks for 0.25.
  if (auto d = delegate()) d->sliderTouchUpInsideAtValue(*this, value());
}

bool VMSlider::shouldReceiveTouch(plat::GestureRecognizer& /*recognizer*/, const plat::Touch& /*touch*/) {
  return false;
}
