/*
 * Three grey dots are laid out in a row at construction and then driven by chained animation
 * callbacks. startAnimate gives the dots staggered delays, and the third dot's last callback
 * schedules the next pass for the whole row, so one pass starts exactly one more.
 */
#include "elearning/shell/ui/ActivityView.h"

ActivityView::ActivityView(plat::Rect frame) : plat::View(frame) {
  // The middle dot sits on the centre of the bounds with the others 18 points to either side.
  const double d = pointDiameter_;
  const plat::Point centre{bounds().size.width / 2, bounds().size.height / 2};
  for (const double dx : {-18.0, 0.0, 18.0}) {
    auto dot = std::make_shared<plat::View>(plat::Rect{{0, 0}, {d, d}});
    dot->setCenter({centre.x + dx, centre.y});
    dot->setBackgroundColor(plat::Color::white(kLightGrey));
    addSubview(dot);
    dots_.push_back(dot);
  }
  animating_ = true;
}

// With the 0.25 interval the delays are 0.5, 0.75 and 1 second. The animating flag is not touched
// here.
void ActivityView::startAnimate() {
  for (std::size_t i = 0; i < dots_.size(); ++i)
    animateWithViews(dots_, i, static_cast<float>(i + 2) * interval_);
}

void ActivityView::animateWithViews(const std::vector<std::shared_ptr<plat::View>>& views, std::size_t index,
                                    float delay) {
  if (index >= views.size()) return;
  // The weak capture lets the view go while a pass is still pending; shared_from_this needs the
  // view to be held by a shared_ptr.
  std::weak_ptr<ActivityView> weakSelf = std::static_pointer_cast<ActivityView>(shared_from_this());
  auto dot = views[index];
  plat::View::animate(
      0.2, delay, plat::kAnimationCurveEaseIn,
      [dot] { dot->setBackgroundColor(plat::Color::white(kDarkGrey)); },
      [weakSelf, dot, views, index](bool) {
        plat::View::animate(
            0.25, 0, plat::kAnimationCurveEaseOut,
            [dot] { dot->setBackgroundColor(plat::Color::white(kLightGrey)); },
            [weakSelf, views, index](bool) {
              auto self = weakSelf.lock();
              if (!self || index != 2 || !self->animating_) return;
              // Read afresh, so a changed interval takes effect from the next pass; 0.25 gives
              // delays of 0.1, 0.35 and 0.6 seconds.
              const float step = self->interval_;
              self->animateWithViews(views, 0, 0.4f * step);
              self->animateWithViews(views, 1, 1.4f * step);
              self->animateWithViews(views, 2, 2.4f * step);
            });
      });
}
