/*
 * Keeps the drag progress and refresh state that the refresh control reports, and asks for a
 * redraw when they change. The ring's geometry and colour are worked out afresh from that state on
 * each call of ring(), and drawRing strokes the result. The spinner is a subview shown only
 * between the will-trigger and will-finish calls, while the ring is clear.
 */
#include "uikit/QYVCircleContentView.h"

#include <cairo.h>

#include <numbers>

QYVCircleContentView::QYVCircleContentView(plat::Rect frame) : plat::View(frame) {
  // The clear ground and the non-opaque flag go together: whatever lies behind the view shows
  // around the ring.
  setBackgroundColor(plat::Color::clearColor());
  setOpaque(false);
  activityView_ = std::make_shared<plat::ActivityIndicatorView>(plat::ActivityIndicatorView::Style::Gray);
  activityView_->setHidden(true);
  activityView_->sizeToFit();
  addSubview(activityView_);
}

void QYVCircleContentView::setRingColor(plat::Color color) {
  tint_ = std::move(color);
  setNeedsDisplay();
}

void QYVCircleContentView::setContentSize(plat::Size size) {
  contentSize_ = size;
  setNeedsDisplay();
}

void QYVCircleContentView::QYV_refreshControl(QYVRefreshControl&, double, double progress) {
  // An exact comparison is enough here: it only spares a redraw when the same progress is reported
  // again.
  if (progress == progress_) return;
  progress_ = progress;
  setNeedsDisplay();
}

void QYVCircleContentView::QYV_refreshControlWillTriggerRefresh(QYVRefreshControl&) {
  // The progress is left as it is; the state alone makes ring() return a clear colour.
  state_ = kStateRefreshing;
  if (!activityView_->isAnimating()) activityView_->startAnimating();
  activityView_->setHidden(false);
  centreSpinner();
  setNeedsDisplay();
}

void QYVCircleContentView::QYV_refreshControlWillFinishRefresh(QYVRefreshControl&) {
  // With this state ring() gives the tint again, so the ring comes back at the last reported
  // progress.
  state_ = kStateFinishing;
  if (activityView_->isAnimating()) activityView_->stopAnimating();
  activityView_->setHidden(true);
  centreSpinner();
  setNeedsDisplay();
}

void QYVCircleContentView::centreSpinner() {
  const plat::Rect b = bounds();
  activityView_->setCenter({b.width() / 2, b.height() / 2});
}

void QYVCircleContentView::layoutSubviews() {
  // The spinner's centre depends on the bounds, so it is set again whenever the view is laid out.
  centreSpinner();
}

QYVCircleContentView::Ring QYVCircleContentView::ring() const {
  const plat::Rect b = bounds();
  constexpr double pi = std::numbers::pi;
  // With a content width of 40 the radius is 17; a progress of 0.25 ends at angle 0, a quarter
  // turn from twelve to three o'clock. The content width must be above 6 for a positive radius.
  return {{b.width() / 2, b.height() / 2},
          contentSize_.width / 2 - 3,
          -pi / 2,
          progress_ * 2 * pi - pi / 2,
          state_ == kStateRefreshing ? plat::Color::clearColor() : tint_};
}

void QYVCircleContentView::drawRing(cairo_t* context) const {
  if (!context) return;
  const Ring r = ring();
  cairo_save(context);
  cairo_set_line_width(context, kLineWidth);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgba(context, r.strokeColor.red(), r.strokeColor.green(), r.strokeColor.blue(),
                        r.strokeColor.alpha());
  // The current path is not part of what cairo_save keeps, so one left by the caller is dropped
  // here and would otherwise be stroked too.
  cairo_new_path(context);
  // Angles grow clockwise on screen in cairo's y-down space.
  cairo_arc(context, r.center.x, r.center.y, r.radius, r.startAngle, r.endAngle);
  cairo_stroke(context);
  cairo_restore(context);
}
