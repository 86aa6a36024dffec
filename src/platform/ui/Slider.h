#pragma once
// A slider between a minimum and a maximum (0 and 1). Dragging the thumb moves the value along
// the track (the bounds' width) and sends ValueChanged while moving when continuous, else once
// on release; setting the value in code clamps it and sends nothing. Observable key "value".
//
// The thumb: at every layout (a value change asks for one) the slider asks
// thumbRectForBounds for the thumb of its current value and keeps the answer as thumbRect().
// Subclasses may place the thumb elsewhere, or keep it still, by overriding it. The default
// centres a thumb of thumbSize() on the track so that it stays within the bounds.

#include <map>

#include "platform/image/Image.h"
#include "platform/ui/Control.h"

namespace plat {

class Slider : public Control {
 public:
  explicit Slider(Rect frame = {}) : Control(frame) {}
  std::string className() const override { return "Slider"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  double value() const { return value_; }
  void setValue(double value, bool animated = false);
  double minimumValue() const { return min_; }
  void setMinimumValue(double v);
  double maximumValue() const { return max_; }
  void setMaximumValue(double v);
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool on) { continuous_ = on; }
  const std::optional<Color>& minimumTrackTintColor() const { return minTint_; }
  void setMinimumTrackTintColor(std::optional<Color> c) { minTint_ = std::move(c); }
  const std::optional<Color>& maximumTrackTintColor() const { return maxTint_; }
  void setMaximumTrackTintColor(std::optional<Color> c) { maxTint_ = std::move(c); }
  const Image& thumbImage() const { return thumb_; }
  void setThumbImage(Image image) { thumb_ = std::move(image); }
  // Images by control state (normal or highlighted); a state without its own shows the normal one.
  void setThumbImage(Image image, unsigned state);
  Image thumbImageForState(unsigned state) const;
  void setMinimumTrackImage(Image image, unsigned state = kStateNormal) {
    minTrack_[state] = std::move(image);
  }
  Image minimumTrackImageForState(unsigned state) const { return imageFor(minTrack_, state); }
  void setMaximumTrackImage(Image image, unsigned state = kStateNormal) {
    maxTrack_[state] = std::move(image);
  }
  Image maximumTrackImageForState(unsigned state) const { return imageFor(maxTrack_, state); }

  // The value under an x position of the bounds.
  double valueAt(double x) const;

  // The thumb image of the current state, and the size the thumb takes: that image's, or
  // kDefaultThumbSide square when there is none.
  static constexpr double kDefaultThumbSide = 28;
  Image currentThumbImage() const { return thumbImageForState(state()); }
  Size thumbSize() const;
  // The track: the bounds' full width, 2 points high, vertically centred.
  virtual Rect trackRectForBounds(const Rect& bounds) const;
  virtual Rect thumbRectForBounds(const Rect& bounds, const Rect& trackRect, double value);
  // The thumb rectangle of the last layout.
  Rect thumbRect() const { return thumbRect_; }
  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override { return {size.width > 0 ? size.width : 118, 31}; }
  std::string displayText() const override;

 protected:
  void beginTracking(const Touch& touch) override;
  void continueTracking(const Touch& touch) override;
  void endTracking(const Touch& touch, bool inside) override;

 private:
  static Image imageFor(const std::map<unsigned, Image>& images, unsigned state);
  void userMove(const Touch& touch);
  double value_ = 0;
  double min_ = 0;
  double max_ = 1;
  bool continuous_ = true;
  bool moved_ = false;
  Rect thumbRect_;
  std::optional<Color> minTint_;
  std::optional<Color> maxTint_;
  Image thumb_;
  std::map<unsigned, Image> thumbs_;
  std::map<unsigned, Image> minTrack_;
  std::map<unsigned, Image> maxTrack_;
};

}  // namespace plat
