/*
 * Keeps a queue of bar heights, one slot per point of half the width, and paints it twice,
 * mirrored about the centre. Each timer tick runs updateView, which drops the oldest slot, appends
 * a new one and asks for a redraw. start sizes the queue once and later starts reuse it; reStart
 * discards it first.
 */
#include "social/microblog/postview/MicroblogAudioWaveView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Shared.h"

namespace {
// The phase between the two sines whose larger magnitude shapes a bar.
constexpr double kSecondPhase = 1.3659098493868667;
// The 0.75 in drawRect is half of this and centres the round caps on the bar's ends, so change
// them together.
constexpr double kBarWidth = 1.5;
}  // namespace

MicroblogAudioWaveView::MicroblogAudioWaveView(plat::Rect frame) : plat::View(frame) {
  setUserInteractionEnabled(false);
  setBackgroundColor(plat::Color::clearColor());
}

MicroblogAudioWaveView::~MicroblogAudioWaveView() {
  pause();
}

void MicroblogAudioWaveView::start() {
  pause();
  // Layout must settle before the bounds give the slot count: width 200 with leftRightDistance 40
  // makes 80 slots.
  layoutIfNeeded();
  if (!heightArray) {
    const double half = (bounds().width() - leftRightDistance) / 2;
    heightArray = std::vector<Bar>(half > 0 ? static_cast<std::size_t>(std::ceil(half)) : 0);
  }
  std::weak_ptr<MicroblogAudioWaveView> weak =
      std::static_pointer_cast<MicroblogAudioWaveView>(plat::shared(this));
  // The stand-in run loop has one mode, so the timer also fires while a list scrolls.
  timer_ = plat::Timer::scheduledTimer(
      std::chrono::microseconds(static_cast<long long>(std::llround(refreshInterval * 1e6))), true,
      [weak](plat::Timer&) {
        if (auto self = weak.lock()) self->updateView();
      });
  updateView();
}

void MicroblogAudioWaveView::pause() {
  if (!timer_) return;
  timer_->invalidate();
  timer_.reset();
}

void MicroblogAudioWaveView::reStart() {
  pause();
  moveTime = 0;
  heightArray.reset();
  start();
}

void MicroblogAudioWaveView::updateView() {
  moveTime += refreshInterval;
  Bar bar;
  if (index % 4 == 0) {
    // moveTime / refreshInterval is the tick count, so the pattern repeats every waveCrestDistance
    // ticks. The 1.01 keeps a bar at least 1% of the view's height, even at a sine's peak.
    const double theta = moveTime / refreshInterval * std::numbers::pi / waveCrestDistance;
    bar.height = bounds().height() *
                 (1.01 - std::max(std::abs(std::sin(theta)), std::abs(std::sin(theta - kSecondPhase))));
    bar.drawn = true;
  }
  if (heightArray && !heightArray->empty()) {
    // Removing one and adding one keeps the size fixed. Each remaining bar's index falls by one,
    // which drawRect shows as a step towards both edges; the undrawn slots between make the
    // 4-point spacing.
    heightArray->erase(heightArray->begin());
    heightArray->push_back(bar);
  }
  setNeedsDisplay();
  ++index;
}

void MicroblogAudioWaveView::drawRect(const plat::Rect& rect) {
  if (!heightArray) return;
  auto& context = plat::GraphicsContext::current();
  context.setFillColor(fillColor);
  const double middle = rect.height() / 2;
  for (std::size_t i = 0; i < heightArray->size(); ++i) {
    const auto& bar = (*heightArray)[i];
    if (!bar.drawn) continue;
    const double v = bar.height * soundVolume;
    for (const double x : {static_cast<double>(i), rect.width() - static_cast<double>(i)}) {
      context.fillRect({x, middle - v, kBarWidth, 2 * v});
      context.fillEllipse({x, middle - v - 0.75, kBarWidth, kBarWidth});
      context.fillEllipse({x, middle + v - 0.75, kBarWidth, kBarWidth});
    }
  }
}
