/*
 * Turns scroll view notifications into a refresh cycle. The observer callbacks funnel into
 * observedChange, which arms the control from the offset, starts a refresh when an armed pan ends
 * and keeps a bottom control under the content. startRefresh opens the area and calls the action
 * handler once that animation completes; endRefreshing later leads to close, which puts the
 * original insets back. refreshing_ separates the two halves: while it is set, offset changes no
 * longer arm the control or report progress. The scroll view acted on is the one given to
 * setScrollView; becoming a subview only adds observation.
 */
#include "uikit/QYVRefreshControl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Shared.h"
#include "platform/ui/TableView.h"
#include "uikit/QYVCircleContentView.h"

namespace {

constexpr const char* kContentOffset = "contentOffset";
// The recognizer is observed under "state"; this name is just the label observedChange compares to
// tell a pan change from the other two.
constexpr const char* kPanState = "pan.state";
constexpr const char* kContentSize = "contentSize";

plat::Duration seconds(double s) {
  return std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(s));
}

}  // namespace

QYVRefreshControl::QYVRefreshControl() : QYVRefreshControl(50, 50) {}

QYVRefreshControl::QYVRefreshControl(double threshold, double height) : plat::Control(plat::Rect{}) {
  threshold_ = threshold;
  height_ = height;
  setOpaque(false);
  auto circle = std::make_shared<QYVCircleContentView>();
  circle->setContentSize({35, 35});
  circle->setContentMode(plat::ContentMode::ScaleAspectFit);
  circle->setAutoresizingMask(plat::kFlexibleSize);
  setContainView(circle);
}

// The two references can name different scroll views, so both are unregistered; one that is
// already gone fails to lock and is skipped.
QYVRefreshControl::~QYVRefreshControl() {
  if (auto sv = scrollView_.lock()) stopObserving(sv.get());
  if (auto sv = observedBySuperview_.lock()) stopObserving(sv.get());
}

void QYVRefreshControl::setScrollView(const std::shared_ptr<plat::ScrollView>& scrollView) {
  if (auto old = scrollView_.lock()) stopObserving(old.get());
  scrollView_ = scrollView;
  if (scrollView) observe(scrollView);
}

void QYVRefreshControl::observe(const std::shared_ptr<plat::ScrollView>& scrollView) {
  // setScrollView and didMoveToSuperview can both register with the same view; dropping the
  // earlier registration first keeps one change from being delivered twice.
  stopObserving(scrollView.get());
  auto self = plat::shared(this);
  std::weak_ptr<QYVRefreshControl> weakSelf = self;
  // The callbacks capture the control weakly, so they do not keep it alive, and the captured
  // keyPath stays valid because it points at a string constant.
  const auto on = [weakSelf](const char* keyPath) {
    return [weakSelf, keyPath](const plat::KeyValueChange&) {
      if (auto s = weakSelf.lock()) s->observedChange(keyPath);
    };
  };
  scrollView->addObserver(self, kContentOffset, plat::kObserveNew, on(kContentOffset));
  scrollView->addObserver(self, kContentSize, plat::kObserveNew, on(kContentSize));
  scrollView->panGestureRecognizer()->addObserver(self, "state", plat::kObserveNew, on(kPanState));
}

void QYVRefreshControl::stopObserving(plat::ScrollView* scrollView) {
  if (!scrollView) return;
  scrollView->removeObserver(this, kContentOffset);
  scrollView->removeObserver(this, kContentSize);
  scrollView->panGestureRecognizer()->removeObserver(this, "state");
}

void QYVRefreshControl::willMoveToSuperview(plat::View* newSuperview) {
  if (auto sv = observedBySuperview_.lock(); sv && sv.get() != newSuperview) {
    stopObserving(sv.get());
    observedBySuperview_.reset();
  }
}

void QYVRefreshControl::didMoveToSuperview() {
  auto parent = std::dynamic_pointer_cast<plat::ScrollView>(superview());
  if (!parent) return;
  observedBySuperview_ = parent;
  observe(parent);
}

void QYVRefreshControl::setContainView(const plat::ViewPtr& view) {
  auto* protocol = dynamic_cast<QYVRefreshControlContainViewDelegate*>(view.get());
  if (!protocol) {
    operations_ = 0;
    return;
  }
  // A copy, because removing subviews must not disturb the list being iterated.
  const auto current = subviews();
  for (const auto& subview : current) {
    if (dynamic_cast<QYVRefreshControlContainViewDelegate*>(subview.get())) subview->removeFromSuperview();
  }
  operations_ = protocol->implementedOperations();
  addSubview(view);
  containView_ = view;
  containView_->setFrame(bounds());
}

void QYVRefreshControl::setFrame(const plat::Rect& frame) {
  plat::View::setFrame(frame);
  if (containView_) containView_->setFrame(bounds());
}

void QYVRefreshControl::setDisappearingTimeInterval(double seconds) {
  disappearingTimeInterval_ = seconds <= 0 ? kDefaultDisappearingTimeInterval : static_cast<float>(seconds);
}

QYVRefreshControlContainViewDelegate* QYVRefreshControl::content() const {
  return dynamic_cast<QYVRefreshControlContainViewDelegate*>(containView_.get());
}

void QYVRefreshControl::observedChange(const char* keyPath) {
  auto sv = scrollView();
  if (!sv) return;
  auto keep = plat::shared(this);
  const bool isOffset = std::strcmp(keyPath, kContentOffset) == 0;
  // A sum above 0 means the list is scrolled into its content, where a top control has nothing to
  // open. Pan ends are ignored there, but offset changes still go through, so an idle control
  // disarms and its progress falls to 0.
  if (position_ == kPositionTop && sv->contentOffset().y + originalContentInsetY_ > 0) {
    if (isOffset) pullDownOffsetChanged();
    return;
  }
  if (isOffset) {
    if (position_ == kPositionTop) {
      pullDownOffsetChanged();
    } else if (position_ == kPositionBottom) {
      loadMoreOffsetChanged();
    }
  }
  if (std::strcmp(keyPath, kPanState) == 0) endOfDrag();
  layoutLoadMore();
}

void QYVRefreshControl::pullDownOffsetChanged() {
  auto sv = scrollView();
  if (!refreshing_) {
    // With a threshold of 50 and an original inset of 64, offset -114 is a pull of exactly 50 and
    // does not arm; -115 does.
    isTrigged_ = sv->isDragging() && sv->contentOffset().y + originalContentInsetY_ < -threshold_;
    reportProgress(kStateIdle);
    return;
  }
  auto table = std::dynamic_pointer_cast<plat::TableView>(sv);
  if (!table || table->numberOfSections() < 1) return;
  // During a refresh the inset of a table with section headers follows the offset; the first
  // header with a height decides and ends the loop. With height 50 and original inset 0, offset
  // -30 gives a top inset of 30, -80 gives 50, and 0 or more gives 0.
  for (long section = 0; section < table->numberOfSections(); ++section) {
    if (table->rectForHeader(section).height() == 0) continue;
    const double y = sv->contentOffset().y;
    if (y < 0) {
      sv->setContentInset({std::min(-y, height_ + originalContentInsetY_), 0, 0, 0});
    } else {
      sv->setContentInset({0, 0, 0, 0});
    }
    return;
  }
}

void QYVRefreshControl::loadMoreOffsetChanged() {
  if (refreshing_) return;
  auto sv = scrollView();
  // Distance scrolled past the end of the content. Content 1000 high in a frame of 600 ends at
  // offset 400, so 450 is 50 beyond and arms at threshold 50; content shorter than the frame
  // counts from offset 0.
  const double beyond =
      sv->contentOffset().y - std::max(0.0, sv->contentSize().height - sv->frame().height());
  isTrigged_ = sv->isDragging() && beyond >= threshold_;
  reportProgress(kStateIdle);
}

// Relies on isTrigged_ as the last offset change left it. A content view can veto the start here
// only if it declares kCanTriggered; beginRefreshing skips this question.
void QYVRefreshControl::endOfDrag() {
  auto sv = scrollView();
  if (sv->panGestureRecognizer()->state() != plat::GestureRecognizer::State::Ended || !isTrigged_) return;
  if ((operations_ & QYVRefreshControlContainViewDelegate::kCanTriggered) && content() &&
      !content()->QYV_refreshControlCanTriggered(*this))
    return;
  startRefresh();
}

void QYVRefreshControl::layoutLoadMore() {
  auto sv = scrollView();
  if (position_ != kPositionBottom || !sv || superviewPtr() != sv.get()) return;
  const plat::Rect f = frame();
  // Content 300 high in a frame of 600 puts the control at y 600, so it stays out of sight below a
  // short list.
  setFrame({{f.origin.x, std::max(sv->frame().height(), sv->contentSize().height)}, f.size});
}

void QYVRefreshControl::reportProgress(long long newState) {
  auto sv = scrollView();
  double offset = 0;
  if (sv && (position_ == kPositionTop || position_ == kPositionBottom)) {
    const double distance =
        position_ == kPositionTop
            ? -(sv->contentOffset().y + originalContentInsetY_)
            : sv->contentOffset().y - std::max(0.0, sv->contentSize().height - sv->frame().height());
    // Rounded up to whole points and held within 0 and the threshold: a pull of 20.3 at threshold
    // 50 reports offset 21 and progress 0.42, while scrolling the other way reports 0.
    offset = std::clamp(static_cast<double>(std::ceil(static_cast<float>(distance))), 0.0, threshold_);
  }
  const double progress =
      (position_ == kPositionTop || position_ == kPositionBottom) && threshold_ > 0 ? offset / threshold_ : 0;
  if (draggedProgressHandler) draggedProgressHandler(progress);
  if ((operations_ & QYVRefreshControlContainViewDelegate::kDraggedOffsetProgress) && content())
    content()->QYV_refreshControl(*this, offset, progress);
  // Stored last, so the handlers called above still read the previous value from state().
  state_ = newState;
}

void QYVRefreshControl::startRefresh() {
  if (refreshing_) return;
  // Set before any callback: a nested beginRefreshing then returns at once, and offset changes
  // made by the opening animation are not taken for a new pull.
  refreshing_ = true;
  if ((operations_ & QYVRefreshControlContainViewDelegate::kWillTriggerRefresh) && content())
    content()->QYV_refreshControlWillTriggerRefresh(*this);
  reportProgress(kStateRefreshing);
  std::weak_ptr<QYVRefreshControl> weakSelf = plat::shared(this);
  plat::View::animate(
      kOpenDuration, 0, plat::kAnimationAllowUserInteraction | plat::kAnimationBeginFromCurrentState,
      [weakSelf] {
        auto self = weakSelf.lock();
        auto sv = self ? self->scrollView() : nullptr;
        if (!sv) return;
        if (self->position_ == kPositionTop) {
          // Height 50 and original inset 64 give an offset of -114 and a top inset of 114, which
          // leaves the control's area showing under the original inset.
          const double open = self->height_ + self->originalContentInsetY_;
          sv->setContentOffset({0, -open});
          sv->setContentInset({open, 0, 0, 0});
        } else if (self->position_ == kPositionBottom) {
          sv->setContentOffset({sv->contentOffset().x, sv->contentOffset().y + self->height_});
          plat::EdgeInsets insets = sv->contentInset();
          insets.bottom = self->height_;
          sv->setContentInset(insets);
        }
      },
      [weakSelf](bool) {
        auto self = weakSelf.lock();
        if (self && self->refreshActionHandler) self->refreshActionHandler(*self);
      });
}

void QYVRefreshControl::beginRefreshing() {
  if (refreshing_) return;
  startRefresh();
  // Sent for refreshes started from code only; one started by a drag goes through startRefresh and
  // reports through refreshActionHandler alone.
  sendActionsForControlEvents(plat::kValueChanged);
}

void QYVRefreshControl::endRefreshing() {
  if (!refreshing_) return;
  // Cleared along with refreshing_, since a pan ending before the next offset change would
  // otherwise start another refresh.
  isTrigged_ = false;
  refreshing_ = false;
  reportProgress(kStateIdle);
  // A collection view gets its insets back after kCollectionViewWait; refreshing_ is already false
  // during that wait.
  if (std::dynamic_pointer_cast<plat::CollectionView>(scrollView())) {
    std::weak_ptr<QYVRefreshControl> weakSelf = plat::shared(this);
    plat::DispatchQueue::main()->after(seconds(kCollectionViewWait), [weakSelf] {
      if (auto self = weakSelf.lock()) self->close();
    });
  } else {
    close();
  }
}

void QYVRefreshControl::close() {
  if ((operations_ & QYVRefreshControlContainViewDelegate::kWillFinishRefresh) && content())
    content()->QYV_refreshControlWillFinishRefresh(*this);
  std::weak_ptr<QYVRefreshControl> weakSelf = plat::shared(this);
  const auto restore = [weakSelf] {
    auto self = weakSelf.lock();
    auto sv = self ? self->scrollView() : nullptr;
    if (!sv) return;
    sv->setContentInset({self->originalContentInsetY_, 0, self->originalContentInsetBottom_, 0});
    // The content the open control held down comes back up with the inset, unless a finger holds it.
    const double top = -self->originalContentInsetY_;
    if (self->position_ == kPositionTop && !sv->isDragging() && sv->contentOffset().y < top)
      sv->setContentOffset({sv->contentOffset().x, top});
  };
  // A top control restores its insets inside the animation. For a bottom control the animation
  // block does nothing, and restore runs unanimated after kBottomInsetDelay.
  const bool bottom = position_ == kPositionBottom;
  plat::View::animate(disappearingTimeInterval_, 0,
                      plat::kAnimationAllowUserInteraction | plat::kAnimationBeginFromCurrentState,
                      [bottom, restore] {
                        if (!bottom) restore();
                      });
  if (bottom) plat::DispatchQueue::main()->after(seconds(kBottomInsetDelay), restore);
}
