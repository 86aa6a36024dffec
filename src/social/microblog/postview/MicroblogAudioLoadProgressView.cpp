/*
 * Draws a picture with a sine-edged fill that climbs as progress grows. setProgress turns progress
 * into the height of the wave line, while the timer from startWave shifts the phase through
 * animateWave; drawRect combines both values.
 */
#include "social/microblog/postview/MicroblogAudioLoadProgressView.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Shared.h"
#include "social/microblog/common/MicroBlogComponentHelper.h"

MicroblogAudioLoadProgressView::MicroblogAudioLoadProgressView(plat::Rect frame)
    : plat::View(frame),
      surfaceImage(MicroBlogComponentHelper::imageNamed(kSurfaceImage)),
      contentImage(MicroBlogComponentHelper::imageNamed(kContentImage)),
      waveColor(MicroBlogComponentHelper::colorWithKey("color_7").value_or(plat::Color::grayColor())) {
  setBackgroundColor(plat::Color::clearColor());
  setProgress(0);
}

MicroblogAudioLoadProgressView::~MicroblogAudioLoadProgressView() {
  if (timer_) timer_->invalidate();
}

void MicroblogAudioLoadProgressView::setProgress(double progress) {
  progress_ = progress;
  // y grows downwards: a 60-point view at progress 0.25 puts the line at 45. The value is not
  // clamped, and the frame height is read here, not while drawing.
  currentLinePointY_ = frame().height() * (1 - progress);
  setNeedsDisplay();
}

void MicroblogAudioLoadProgressView::startWave() {
  if (timer_) return;
  // The view owns the timer, so a strong capture would keep both alive.
  std::weak_ptr<MicroblogAudioLoadProgressView> weak =
      std::static_pointer_cast<MicroblogAudioLoadProgressView>(plat::shared(this));
  // The stand-in run loop has one mode, so the timer also fires while a list scrolls.
  timer_ = plat::Timer::scheduledTimer(std::chrono::milliseconds(30), true, [weak](plat::Timer&) {
    if (auto self = weak.lock()) self->animateWave();
  });
}

void MicroblogAudioLoadProgressView::stopWave() {
  if (timer_) {
    timer_->invalidate();
    timer_.reset();
  }
  // Runs even without a timer, so the fill empties either way; moveX_ keeps its phase.
  setProgress(0);
}

void MicroblogAudioLoadProgressView::animateWave() {
  moveX_ += 0.1;
  setNeedsDisplay();
}

void MicroblogAudioLoadProgressView::drawRect(const plat::Rect& rect) {
  auto& context = plat::GraphicsContext::current();
  const plat::Rect surfaceRect{0, 0, surfaceImage.width(), surfaceImage.height()};
  context.drawImage(surfaceImage, surfaceRect);
  const double line = currentLinePointY_;
  const double width = frame().width();
  context.beginPath();
  context.moveTo({0, line});
  // Amplitude is 2 and wavelength 40 points. A tick adds 0.4 / π ≈ 0.127 radians, so a full cycle
  // takes about 49 ticks.
  for (double x = 0; x <= width; x += 1)
    context.lineTo({x, line + 2 * std::sin(std::numbers::pi * x / 20 + 4 * moveX_ / std::numbers::pi)});
  context.lineTo({width, rect.maxY()});
  context.lineTo({0, rect.maxY()});
  context.lineTo({0, line});
  context.closePath();
  context.setFillColor(waveColor);
  context.setLineWidth(1);
  context.fillPath();
  // Comes last, or the wave fill would cover it.
  context.drawImage(contentImage, surfaceRect);
}
