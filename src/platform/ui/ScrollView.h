#pragma once
// A scroll view: its bounds' origin is the content offset over a content of contentSize, with
// insets around it. Offsets run from -inset.top (-inset.left) to
// contentSize + inset.bottom - bounds height (at least the minimum).
//
// The user drags through the view's own pan recogniser: the offset follows the finger (past the
// edges by half the finger's movement when bouncing, not at all otherwise); on release the
// target offset is the offset brought back within the edges (paging: the page in the direction
// of the release velocity, else the nearest), the delegate may change it, and when it differs
// the view decelerates to it over kDecelerationDuration on the clock. An animated setContentOffset
// takes kScrollAnimationDuration and then moves (one scroll callback) and reports the end of the
// scrolling animation. Zooming scales the delegate's view for zooming (a pinch, or setZoomScale)
// within the limits; the content size follows that view's scaled frame. Observable keys
// "contentOffset", "contentSize", "contentInset", "zoomScale".

#include <memory>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace plat {

class ScrollView;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
  virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
  // May change the offset the scrolling settles at.
  virtual void scrollViewWillEndDragging(ScrollView& /*scrollView*/, Point /*velocity*/,
                                         Point* /*targetOffset*/) {}
  virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
  virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
  virtual std::shared_ptr<View> viewForZooming(ScrollView& /*scrollView*/) { return nullptr; }
  virtual void scrollViewWillBeginZooming(ScrollView& /*scrollView*/, View* /*view*/) {}
  virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) {}
  virtual void scrollViewDidEndZooming(ScrollView& /*scrollView*/, View* /*view*/, double /*scale*/) {}
  virtual bool scrollViewShouldScrollToTop(ScrollView& /*scrollView*/) { return true; }
  virtual void scrollViewDidScrollToTop(ScrollView& /*scrollView*/) {}
};

class ScrollView : public View {
 public:
  static constexpr double kDecelerationDuration = 0.3;
  static constexpr double kScrollAnimationDuration = 0.3;

  explicit ScrollView(Rect frame = {});
  ~ScrollView() override;
  std::string className() const override { return "ScrollView"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);
  void setContentOffset(Point offset, bool animated);
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(EdgeInsets insets);
  EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
  void setScrollIndicatorInsets(EdgeInsets insets) { indicatorInsets_ = insets; }
  // The offset range (see above).
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Scrolls the least that shows the rectangle (of the content).
  void scrollRectToVisible(const Rect& rect, bool animated);

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on);
  bool isPagingEnabled() const { return paging_; }
  void setPagingEnabled(bool on) { paging_ = on; }
  bool bounces() const { return bounces_; }
  void setBounces(bool on) { bounces_ = on; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
  bool showsVerticalScrollIndicator() const { return showsVertical_; }
  void setShowsVerticalScrollIndicator(bool on) { showsVertical_ = on; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
  void setShowsHorizontalScrollIndicator(bool on) { showsHorizontal_ = on; }
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool on) { scrollsToTop_ = on; }
  bool delaysContentTouches() const { return delaysContentTouches_; }
  void setDelaysContentTouches(bool on) { delaysContentTouches_ = on; }
  bool isDirectionalLockEnabled() const { return directionalLock_; }
  void setDirectionalLockEnabled(bool on) { directionalLock_ = on; }
  void flashScrollIndicators() {}

  bool isTracking() const { return tracking_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  bool isZooming() const { return zooming_; }

  double zoomScale() const { return zoomScale_; }
  void setZoomScale(double scale, bool animated = false);
  double minimumZoomScale() const { return minZoom_; }
  void setMinimumZoomScale(double s) { minZoom_ = s; }
  double maximumZoomScale() const { return maxZoom_; }
  void setMaximumZoomScale(double s) { maxZoom_ = s; }
  bool bouncesZoom() const { return bouncesZoom_; }
  void setBouncesZoom(bool on) { bouncesZoom_ = on; }
  // Zooms so the rectangle (of the zoomed view) fills the bounds, within the limits.
  void zoomToRect(const Rect& rect, bool animated);

  // A tap on the status bar: scrolls to the top when allowed.
  void scrollToTop();
  // A wheel's (or a trackpad's) move: a short drag to the offset, which the delegate sees begin
  // and end without deceleration.
  void scrollByWheel(Point offset);

  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }

  std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();
  std::shared_ptr<PinchGestureRecognizer> pinchGestureRecognizer();
  // Whether a drag moves the content across (or up and down): it is larger than the view there,
  // or the view bounces that way anyway.
  bool scrollsAlong(bool horizontal) const;

 protected:
  void didMoveToSuperview() override;
  // Subclasses (tables, collections) lay out what the offset shows.
  virtual void contentOffsetDidChange() {}
  // A drag that begins mostly sideways in a view that does not scroll sideways: a subclass takes
  // it (a table's row swipe) by answering true to the start (the finger's first place and the
  // movement so far); it then sees the drag's end, in the place of any scrolling.
  virtual bool beginSideDrag(Point /*start*/, Point /*translation*/) { return false; }
  virtual void sideDragEnded(Point /*translation*/, bool /*cancelled*/) {}
  void finishScrollingAnimation();

 private:
  void installRecognizers();
  void handlePan(PanGestureRecognizer& pan);
  void handlePinch(PinchGestureRecognizer& pinch);
  Point clampOffset(Point p) const;
  Point targetForRelease(Point velocity) const;
  void applyZoom(double scale);

  std::weak_ptr<ScrollViewDelegate> delegate_;
  Size contentSize_;
  EdgeInsets contentInset_;
  EdgeInsets indicatorInsets_;
  std::shared_ptr<PanGestureRecognizer> pan_;
  std::shared_ptr<PinchGestureRecognizer> pinch_;
  // Lets the pinch begin only while the delegate offers a view to zoom, so a scroll view that
  // does not zoom leaves pinches to the views around it.
  std::shared_ptr<GestureRecognizerDelegate> pinchGate_;
  Point dragStart_;
  double pinchStartScale_ = 1;
  double zoomScale_ = 1;
  double minZoom_ = 1;
  double maxZoom_ = 1;
  std::uint64_t scrollAnimation_ = 0;
  bool scrollEnabled_ = true;
  bool paging_ = false;
  bool bounces_ = true;
  bool bouncesZoom_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool showsVertical_ = true;
  bool showsHorizontal_ = true;
  bool scrollsToTop_ = true;
  bool delaysContentTouches_ = true;
  bool directionalLock_ = false;
  bool tracking_ = false;
  bool dragging_ = false;
  bool panMoving_ = false;
  bool sideDrag_ = false;
  bool decelerating_ = false;
  bool zooming_ = false;
};

}  // namespace plat
