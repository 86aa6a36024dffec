/*
 * Keeps a number within a range and turns touches into changes of it. Code, key writes and touches
 * all end in setValue, which clamps and reports a change under "value"; only the touch path also
 * sends ValueChanged. Layout then derives the thumb's rectangle from the stored value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <sstream>

namespace plat {

const KeyTable& Slider::classKeys() {
  static const KeyTable table = KeyTable(&Control::classKeys())
                                    .add<Slider>(
                                        "value", [](const Slider& s) { return Value(s.value()); },
                                        [](Slider& s, const Value& v) { s.setValue(v.doubleValue()); });
  return table;
}

void Slider::setValue(double value, bool) {
  // std::clamp needs its lower bound not to exceed the upper one, which the inner max ensures.
  value = std::clamp(value, min_, std::max(min_, max_));
  // Compared after clamping: at 1 in a range of 0 to 1, setting 5 changes nothing and notifies
  // nobody.
  if (value == value_) return;
  changeValueForKey("value", [&] { value_ = value; });
  setNeedsLayout();
  setNeedsDisplay();
}

Size Slider::thumbSize() const {
  const Image image = currentThumbImage();
  if (image.isEmpty()) return {kDefaultThumbSide, kDefaultThumbSide};
  return {image.width(), image.height()};
}

Rect Slider::trackRectForBounds(const Rect& bounds) const {
  return {{bounds.x(), bounds.midY() - 1}, {bounds.width(), 2}};
}

Rect Slider::thumbRectForBounds(const Rect& bounds, const Rect& trackRect, double value) {
  const Size thumb = thumbSize();
  const double span = max_ - min_;
  // An empty range puts the thumb at the left end instead of dividing by zero. The travel is the
  // track less the thumb: on a track 118 wide with a 28-point thumb, the middle value gives x = 90
  // * 0.5 = 45.
  const double f = span > 0 ? std::clamp((value - min_) / span, 0.0, 1.0) : 0;
  const double x = trackRect.x() + (trackRect.width() - thumb.width) * f;
  return {{x, bounds.midY() - thumb.height / 2}, thumb};
}

void Slider::layoutSubviews() {
  Control::layoutSubviews();
  const Rect b = bounds();
  thumbRect_ = thumbRectForBounds(b, trackRectForBounds(b), value_);
}

void Slider::setMinimumValue(double v) {
  min_ = v;
  // A minimum above the maximum pushes the maximum up: 0 to 1 with a new minimum of 5 becomes 5 to
  // 5, and the value follows to 5. setMaximumValue mirrors this.
  if (max_ < min_) max_ = min_;
  setValue(value_);
}

void Slider::setMaximumValue(double v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  setValue(value_);
}

double Slider::valueAt(double x) const {
  const double w = bounds().width();
  // Positions outside the bounds count as the nearest end: for 0 to 10 over 200 points, x = 50
  // gives 2.5 and x = -20 gives 0.
  const double f = w > 0 ? std::clamp(x / w, 0.0, 1.0) : 0;
  return min_ + f * (max_ - min_);
}

void Slider::userMove(const Touch& touch) {
  const double before = value_;
  setValue(valueAt(touch.locationInView(this).x));
  // A drag beyond either end leaves the clamped value as it was, so it sends nothing.
  if (value_ != before) {
    moved_ = true;
    if (continuous_) sendActionsForControlEvents(kValueChanged);
  }
}

void Slider::beginTracking(const Touch& touch) {
  moved_ = false;
  userMove(touch);
}
void Slider::continueTracking(const Touch& touch) {
  userMove(touch);
}
void Slider::endTracking(const Touch& touch, bool) {
  userMove(touch);
  // moved_ records any step since the touch began, so a drag that returns to its starting value
  // still sends the event.
  if (!continuous_ && moved_) sendActionsForControlEvents(kValueChanged);
}

std::string Slider::displayText() const {
  std::ostringstream os;
  os << value_;
  return os.str();
}

void Slider::setThumbImage(Image image, unsigned state) {
  // The normal image is read back from thumb_, which the one-argument setter also writes, so the
  // latest of either call wins.
  if (state == kStateNormal) thumb_ = image;
  thumbs_[state] = std::move(image);
}

Image Slider::thumbImageForState(unsigned state) const {
  const auto it = thumbs_.find(state);
  return state == kStateNormal || it == thumbs_.end() ? thumb_ : it->second;
}

Image Slider::imageFor(const std::map<unsigned, Image>& images, unsigned state) {
  auto it = images.find(state);
  if (it == images.end()) it = images.find(kStateNormal);
  return it == images.end() ? Image() : it->second;
}

}  // namespace plat
