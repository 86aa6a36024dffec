/*
 * Shows a translucent bubble with an icon and a label, sizes it to its content and fades it out on
 * a timer. setTipImage replaces the content, and startDismissTimer then reads the label's text to
 * pick the delay, so the text has to be set first. When the timer fires, idleTimerExceeded clears
 * it and dismissTips runs the fade. The view ends up hidden, not removed, so one instance can be
 * shown repeatedly.
 */
#include "elearning/video/Quiz/QVTipView.h"

#include <algorithm>
#include <chrono>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/ReadingTime.h"

namespace {

constexpr double kLabelLeft = 58;
constexpr double kIconMargin = 26;
constexpr double kTextMargin = 10;
constexpr double kIconCentreInset = 14;

}  // namespace

// Use this rather than the bare constructor: the subviews exist only once build() has run.
std::shared_ptr<QVTipView> QVTipView::initWithFrame(plat::Rect frame) {
  auto tip = std::make_shared<QVTipView>(frame);
  tip->build();
  return tip;
}

QVTipView::QVTipView(plat::Rect frame) : plat::View(frame) {
  // It only tells: a tap while it reads goes to the quiz under it.
  setUserInteractionEnabled(false);
}

void QVTipView::build() {
  const plat::Size size = frame().size;
  bubbleView_ = std::make_shared<plat::ImageView>(plat::Image());
  bubbleView_->setFrame({{0, 0}, size});
  bubbleView_->setBackgroundColor(plat::Color(0, 0, 0, 0.6));
  addSubview(bubbleView_);
  tipImageView_ = std::make_shared<plat::ImageView>(plat::Image());
  addSubview(tipImageView_);
  tipLbael_ =
      std::make_shared<plat::Label>(plat::Rect{{kLabelLeft, 0}, {size.width - kLabelLeft, size.height}});
  tipLbael_->setTextColor(plat::Color::whiteColor());
  tipLbael_->setFont(plat::Font::systemFont(14));
  tipLbael_->setNumberOfLines(0);
  tipLbael_->setLineBreakMode(plat::LineBreakMode::CharWrap);
  tipLbael_->setBackgroundColor(plat::Color::clearColor());
  addSubview(tipLbael_);
}

void QVTipView::setTipImage(const plat::Image& image, const std::string& title) {
  tipImageView_->setImage(image);
  const double imageWidth = image.width();
  const double imageHeight = image.height();
  tipLbael_->setText(title);
  const plat::Size text = tipLbael_->sizeThatFits({1000, 1000});
  const double height = std::max({kMinHeight, imageHeight, text.height});
  // With an icon 32 wide and text 100 wide this is 32 + 26 + 100 + 10 = 168. The label then starts
  // at 58 and is 110 wide, ending at the bubble's right edge. Text 40 wide would give 108, so the
  // minimum of 140 applies.
  const double width = std::max(kMinWidth, imageWidth + kIconMargin + text.width + kTextMargin);
  tipLbael_->setFrame({{kLabelLeft, 0}, {width - imageWidth - kIconMargin, height}});
  tipImageView_->setFrame({{0, 0}, {imageWidth, imageHeight}});
  tipImageView_->setCenter({imageWidth / 2 + kIconCentreInset, height / 2});
  bubbleView_->setFrame({{0, 0}, {width, height}});
  // The origin stays and only the size changes, so a caller that wants the tip centred must centre
  // it again afterwards.
  setFrame({frame().origin, {width, height}});
}

std::optional<double> QVTipView::secondsToDismissal() const {
  if (!idleTimer_.active()) return std::nullopt;
  const auto left = fireDate_ - plat::Clock::current().monotonic();
  return std::chrono::duration<double>(left).count();
}

void QVTipView::startDismissTimer(double seconds) {
  // A tip stays until its text can be read, however short the time asked.
  seconds = plat::ReadingTime::secondsToShow(tipLbael_->text(), seconds);
  const auto left = secondsToDismissal();
  // A pending dismissal is not brought forward: with 3 seconds left, a request for 2 stops here
  // and one for 5 reschedules.
  if (left && *left >= seconds) return;
  schedule(seconds);
}

void QVTipView::schedule(double seconds) {
  const auto delay = std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds));
  fireDate_ = plat::Clock::current().monotonic() + delay;
  const std::weak_ptr<QVTipView> weak = std::static_pointer_cast<QVTipView>(shared_from_this());
  idleTimer_ = plat::DispatchQueue::main()->schedule(delay, [weak] {
    if (auto tip = weak.lock()) tip->idleTimerExceeded();
  });
}

void QVTipView::idleTimerExceeded() {
  idleTimer_.cancel();
  dismissTips();
}

void QVTipView::dismissTips() {
  const std::weak_ptr<QVTipView> weak = std::static_pointer_cast<QVTipView>(shared_from_this());
  plat::View::animate(
      kFadeSeconds, 0, plat::kAnimationBeginFromCurrentState,
      [weak] {
        if (auto tip = weak.lock()) {
          tip->setAlpha(0);
          tip->setTransform(plat::AffineTransform::scale(1.2, 1.2));
        }
      },
      [weak](bool) {
        if (auto tip = weak.lock()) {
          // Restores scale and alpha for the next showing. Alpha returns after hiding, so the
          // bubble does not flash back.
          tip->setTransform(plat::AffineTransform());
          tip->setHidden(true);
          tip->setAlpha(1);
        }
      });
}
