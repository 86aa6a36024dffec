/*
 * Paints the bar from stored state: setProgress and the stripe ticker only change a number and ask
 * for a redraw, and drawRect then reads progress, colours and radius afresh. Drawing order
 * matters, as the track comes first, then a clip to its shape, then the fill and the text inside
 * that clip. The ticker moves only the offset that drawStripes reads.
 */
#include "elearning/catalogue/View/JWProgressView.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "elearning/shell/ui/SkinManage.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextMetrics.h"

JWProgressView::JWProgressView(plat::Rect frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::clearColor());
}

// A running timer is not ended by dropping the pointer to it, so both are invalidated here.
JWProgressView::~JWProgressView() {
  stopStripeTimer();
  if (animationTimer_) animationTimer_->invalidate();
}

void JWProgressView::setProgress(double progress) {
  // Stored first, because incrementAnimatingProgress copies this target into the drawn value.
  progressToAnimateTo_ = progress;
  if (animationTimer_) {
    animationTimer_->invalidate();
    animationTimer_.reset();
  }
  incrementAnimatingProgress();
}

void JWProgressView::incrementAnimatingProgress() {
  progress_ = progressToAnimateTo_;
  setNeedsDisplay();
}

// The skin is asked at each call, so an unset colour follows a changed skin at the next drawing.
plat::Color JWProgressView::progressTintColor() const {
  return progressTintColor_.value_or(SkinManage::shareInstance()->colorScheme().courseProgressBgColor);
}

plat::Color JWProgressView::trackTintColor() const {
  return trackTintColor_.value_or(SkinManage::shareInstance()->colorScheme().courseProgressColor);
}

// A height of 20 gives a radius of 10, which makes the ends half circles.
double JWProgressView::borderRadius() const {
  return borderRadius_.value_or(frame().height() / 2);
}

void JWProgressView::drawRect(const plat::Rect& rect) {
  auto& context = plat::GraphicsContext::current();
  const auto radius = static_cast<float>(borderRadius());

  // This save and restore pair covers the track's colour only. The clip below is set outside it
  // and so holds for the rest of the drawing.
  context.save();
  context.setFillColor(progressTintColor());
  context.beginPath();
  context.addRoundedRect(rect, radius);
  context.fillPath();
  context.restore();
  // The fill and the text never leave the track's shape.
  context.beginPath();
  context.addRoundedRect(rect, radius);
  context.clipPath();

  // A share that is no number (hours over no hours upstream) draws as none, not as garbage.
  if (!std::isfinite(progress_) || progress_ <= 0) return;
  // The share is not limited: 1.5 on a bar 200 wide gives a fill of 300, which the clip cuts at
  // the track's end while the text reads 150%.
  const plat::Rect fill{{0, 0}, {rect.width() * progress_, rect.height()}};
  context.setFillColor(trackTintColor());
  context.beginPath();
  context.addRoundedRect(fill, radius);
  context.fillPath();
  context.setStrokeColor(trackTintColor());
  context.setLineWidth(1);
  context.beginPath();
  context.addRoundedRect(fill, radius);
  context.strokePath();

  if (!showText()) return;
  char text[32];
  // Rounds to whole percents, so 0.456 shows as 46% and 0.004 as 0%. A share of zero has already
  // returned and shows no text.
  std::snprintf(text, sizeof text, "%.0f%%", progress_ * 100);
  plat::Font font = textFontSize_ != 0 ? plat::Font::boldSystemFont(textFontSize_)
                                       : plat::Font::systemFont(plat::Font::kLabelFontSize);
  // Like a label that shrinks its font to fit its width (the label's frame is the whole bar).
  const double width = plat::TextMetrics::width(text, font);
  // A text 60 wide on a bar of 40 takes a 12 point font down to 8.
  if (width > rect.width() && width > 0) font = font.withSize(font.pointSize() * rect.width() / width);
  context.drawText(text, {{kTextInset, 0}, {rect.width(), rect.height()}}, font, textColor_,
                   plat::TextAlignment::Center, 1);
}

void JWProgressView::drawStripes(const plat::Rect& rect) const {
  // The loop below steps by this width, so zero or less would never reach the right edge.
  if (stripeWidth_ <= 0) return;
  auto& context = plat::GraphicsContext::current();
  context.save();
  context.beginPath();
  context.addRoundedRect(rect, static_cast<float>(borderRadius()));
  context.clipPath();
  context.setFillColor(plat::Color::rgba(1, 1, 1, 0.2));
  const double h = rect.height();
  // The offset is normally negative, so the first stripe begins left of the bar and the left edge
  // stays covered. With a width of 20, each stripe is 10 wide and leans 5 to the right at the top.
  for (double x = offset_; x < rect.width(); x += stripeWidth_) {
    context.beginPath();
    context.moveTo({x, h});
    context.lineTo({x + 0.25 * stripeWidth_, 0});
    context.lineTo({x + 0.75 * stripeWidth_, 0});
    context.lineTo({x + 0.5 * stripeWidth_, h});
    context.closePath();
    context.fillPath();
  }
  context.restore();
}

void JWProgressView::incrementOffset() {
  // With a stripe width of 20 the offset runs -20, -19 and so on to 0, then starts over. The
  // pattern repeats every 20, so the restart shows no jump.
  offset_ = offset_ >= 0 ? -stripeWidth_ : offset_ + 1;
  setNeedsDisplay();
}

void JWProgressView::setAnimate(bool animate) {
  animate_ = animate;
  // Stopped before the flag is looked at, so false ends the ticker and a repeated true never
  // leaves two running.
  stopStripeTimer();
  if (!animate) return;
  // The bar must already be owned by a shared_ptr here, so this can't be called from a
  // constructor.
  std::weak_ptr<JWProgressView> weakSelf = std::static_pointer_cast<JWProgressView>(shared_from_this());
  timer_ = plat::Timer::scheduledTimer(
      std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kStripeInterval)), true,
      [weakSelf](plat::Timer& timer) {
        if (auto self = weakSelf.lock())
          self->incrementOffset();
        else
          timer.invalidate();
      });
}

void JWProgressView::stopStripeTimer() {
  if (timer_) {
    timer_->invalidate();
    timer_.reset();
  }
}

// The animate flag keeps its value, and coming back to a window starts nothing; setAnimate(true)
// does.
void JWProgressView::didMoveToWindow() {
  // A bar taken off the screen stops its ticker; nothing else would.
  if (!window()) stopStripeTimer();
}
