#pragma once
// The thin rounded progress bar of the e-learning lists: a rounded track, a rounded fill of the
// progress share and, optionally, the percentage over it, all clipped to the track's shape.
//
// The colour names are the other way round from their usual reading, and callers rely on it:
// progressTintColor paints the track (the whole bar), trackTintColor the progress fill. Unset,
// they are the skin's courseProgressBgColor and courseProgressColor. Setters of the look only
// store the value (callers set them before the first drawing); setProgress redraws at once.
//
// Stripes: setting `animate` runs a 0.02 s ticker that moves the stripe offset and redraws; it
// holds the bar weakly and stops when the bar leaves its window. The bar's own drawing does not
// draw stripes; drawStripes is there for a subclass or owner that wants them.

#include <memory>
#include <optional>

#include "platform/dispatch/Timer.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

class JWProgressView : public plat::View {
 public:
  static constexpr double kTextInset = 6;
  static constexpr double kStripeInterval = 0.02;

  explicit JWProgressView(plat::Rect frame = {});
  ~JWProgressView() override;
  std::string className() const override { return "JWProgressView"; }

  double progress() const { return progress_; }
  // Not clamped; takes effect at once (no animated transition).
  void setProgress(double progress);
  double progressToAnimateTo() const { return progressToAnimateTo_; }

  plat::Color progressTintColor() const;
  void setProgressTintColor(std::optional<plat::Color> color) { progressTintColor_ = std::move(color); }
  plat::Color trackTintColor() const;
  void setTrackTintColor(std::optional<plat::Color> color) { trackTintColor_ = std::move(color); }
  // Half the current frame height unless set.
  double borderRadius() const;
  void setBorderRadius(std::optional<double> radius) { borderRadius_ = radius; }
  bool showText() const { return showText_.value_or(true); }
  void setShowText(bool show) { showText_ = show; }
  const plat::Color& textColor() const { return textColor_; }
  void setTextColor(plat::Color color) { textColor_ = color; }
  // 0 keeps the label's default font; otherwise a bold system font of this size.
  double textFontSize() const { return textFontSize_; }
  void setTextFontSize(double size) { textFontSize_ = size; }
  bool animate() const { return animate_.value_or(true); }
  void setAnimate(bool animate);
  double stripeWidth() const { return stripeWidth_; }
  void setStripeWidth(double width) { stripeWidth_ = width; }
  double offset() const { return offset_; }
  void setOffset(double offset) { offset_ = offset; }

  void drawRect(const plat::Rect& rect) override;
  // The stripe pattern in white at alpha 0.2, clipped to the rounded rectangle; nothing while the
  // stripe width is not positive.
  void drawStripes(const plat::Rect& rect) const;
  // One ticker step: an offset of 0 or more starts again at -stripeWidth, else it grows by 1.
  void incrementOffset();
  void didMoveToWindow() override;

 private:
  void incrementAnimatingProgress();
  void stopStripeTimer();

  double progress_ = 0;
  double progressToAnimateTo_ = 0;
  std::optional<plat::Color> progressTintColor_;
  std::optional<plat::Color> trackTintColor_;
  std::optional<double> borderRadius_;
  std::optional<bool> showText_;
  plat::Color textColor_ = plat::Color::rgb255(0xBE, 0xBE, 0xBE);
  double textFontSize_ = 0;
  std::optional<bool> animate_;
  double stripeWidth_ = 0;
  double offset_ = 0;
  std::shared_ptr<plat::Timer> animationTimer_;
  std::shared_ptr<plat::Timer> timer_;
};
