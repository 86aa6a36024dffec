/*
 * Lays out a bubble with one button around a point and later fades it out through a one-shot
 * timer. initWithPoint calls build only after make_shared, because the press handler needs
 * shared_from_this, which works only on an object a shared_ptr already owns. fireAt_ and
 * keepAlive_ are set together in schedule and cleared together when the timer block runs, just
 * before it calls dismissTips.
 */
#include "elearning/video/View/VMPopoverView.h"

#include <algorithm>
#include <chrono>

#include "elearning/shell/ui/ElearningResources.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"

VMPopoverView::VMPopoverView(plat::Rect frame) : plat::View(frame) {}

VMPopoverView::~VMPopoverView() {
  timer_.cancel();
}

std::shared_ptr<VMPopoverView> VMPopoverView::initWithPoint(plat::Point point, const std::string& title,
                                                            const plat::Image& btnImage) {
  auto popover = std::make_shared<VMPopoverView>();
  popover->build(point, title, btnImage);
  return popover;
}

void VMPopoverView::build(plat::Point point, const std::string& title, const plat::Image& btnImage) {
  const auto bubble = imageFrombundle("video_study_tip.png");
  const double w = bubble.width();
  const auto font = plat::Font::systemFont(14);
  const double tw =
      std::max(w, plat::TextMetrics::boundingSize(title, font, 320, 1, plat::LineBreakMode::CharWrap).width);
  const double imageWidth = btnImage.width();
  const double width = tw + 20 + imageWidth;
  double x = 0;
  plat::Image shaped;
  // With w 60, width 120 and point.x 300, x becomes 210 and the right edge 330, so the unstretched
  // right part of the art stays centred on 300. With point.x 50 the test gives -40, and the other
  // branch starts the view at 20.
  if (point.x - width + w / 2 > 0) {
    shaped = bubble.stretchableImage(5, 5);
    x = point.x - width + w / 2;
  } else {
    // The wide left cap moves the stretched column to the right end, so the art's centre stays at
    // x + w / 2, which is point.x.
    shaped = bubble.stretchableImage(static_cast<int>(w - 5), 5);
    x = point.x - w / 2;
  }
  setFrame({{x, point.y - kHeight}, {width, kHeight}});
  bubbleView_ = std::make_shared<plat::ImageView>(bounds());
  bubbleView_->setImage(shaped);
  bubbleView_->setUserInteractionEnabled(true);
  addSubview(bubbleView_);

  button_ = std::make_shared<plat::Button>(plat::Rect{{2, 2}, {tw + imageWidth + 20, 30}});
  button_->setTitle(title);
  button_->titleLabel()->setFont(font);
  button_->setImage(btnImage);
  button_->setImage(btnImage, plat::kStateHighlighted);
  button_->setBackgroundColor(plat::Color::clearColor());
  if (!btnImage.isEmpty()) button_->setTitleEdgeInsets({0, 10, 0, 0});
  // The view owns the button and the button owns this handler, so a strong capture would form a
  // cycle.
  std::weak_ptr<VMPopoverView> weakMe = std::static_pointer_cast<VMPopoverView>(shared_from_this());
  button_->addTarget(
      [weakMe](plat::Control& sender) {
        const auto me = weakMe.lock();
        if (!me) return;
        if (const auto delegate = me->delegate_.lock())
          delegate->VMPopoverViewBtnPress(*me, static_cast<plat::Button&>(sender));
      },
      plat::kTouchUpInside);
  addSubview(button_);
}

void VMPopoverView::schedule(plat::Duration delay) {
  fireAt_ = plat::Clock::current().monotonic() + delay;
  // A running timer keeps the popover until it fires.
  keepAlive_ = std::static_pointer_cast<VMPopoverView>(shared_from_this());
  std::weak_ptr<VMPopoverView> weakMe = keepAlive_;
  timer_ = plat::DispatchQueue::main()->schedule(delay, [weakMe] {
    const auto me = weakMe.lock();
    if (!me) return;
    // The local `me` still holds the view until the block returns, so dropping the self-reference
    // here cannot destroy it halfway.
    me->keepAlive_.reset();
    me->fireAt_.reset();
    me->dismissTips();
  });
}

void VMPopoverView::startDismissTimer(double seconds) {
  const auto delay = std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds));
  if (!fireAt_) {
    schedule(delay);
    return;
  }
  // With 3 s left, a request for 4 s reschedules and one for 2 s is ignored.
  const auto left = *fireAt_ - plat::Clock::current().monotonic();
  if (delay > left) schedule(delay);
}

void VMPopoverView::dismissTips() {
  std::weak_ptr<plat::View> weakMe = std::static_pointer_cast<plat::View>(shared_from_this());
  plat::View::animate(
      0.3, 0, plat::kAnimationBeginFromCurrentState,
      [weakMe] {
        if (const auto me = weakMe.lock()) me->setAlpha(0);
      },
      [weakMe](bool) {
        if (const auto me = weakMe.lock()) {
          me->setTransform(plat::AffineTransform::identity());
          me->setHidden(true);
        }
      });
}
