#pragma once
// Pull down to refresh and pull up to load more, for any scroll view. The control watches its
// scroll view (content offset, content size and the state of its pan), arms itself while the user
// drags past `threshold`, starts when the finger lifts, holds the area open by enlarging the
// content inset while the caller loads, and closes it when the caller calls endRefreshing. What
// the area shows is a content view following QYVRefreshControlContainViewDelegate.
//
// A control registers with the scroll view it is given (setScrollView) and with the scroll view it
// becomes a subview of, and unregisters when it leaves that view, is given another or goes away;
// each observation is held at most once. Main thread only; no timers or polling: the control
// reacts only to what it observes.

#include <functional>
#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"

class QYVRefreshControl;

// What a content view of the control may answer; every operation is optional, and
// implementedOperations() says which ones a view answers.
class QYVRefreshControlContainViewDelegate {
 public:
  enum Operation : unsigned {
    kDraggedOffsetProgress = 1 << 0,
    kCanTriggered = 1 << 1,
    kWillTriggerRefresh = 1 << 2,
    kWillFinishRefresh = 1 << 3,
  };
  virtual ~QYVRefreshControlContainViewDelegate() = default;
  virtual unsigned implementedOperations() const { return 0; }
  // offset: 0..threshold points; progress: 0..1.
  virtual void QYV_refreshControl(QYVRefreshControl& /*control*/, double /*scrollViewDraggedOffset*/,
                                  double /*progress*/) {}
  // Asked when an armed drag ends; false prevents the refresh.
  virtual bool QYV_refreshControlCanTriggered(QYVRefreshControl& /*control*/) { return true; }
  virtual void QYV_refreshControlWillTriggerRefresh(QYVRefreshControl& /*control*/) {}
  virtual void QYV_refreshControlWillFinishRefresh(QYVRefreshControl& /*control*/) {}
};

class QYVRefreshControl : public plat::Control {
 public:
  enum Position : long long { kPositionTop = 0, kPositionBottom = 1 };
  enum State : long long { kStateIdle = 0, kStateRefreshing = 1 };
  static constexpr double kOpenDuration = 0.2;
  static constexpr double kCollectionViewWait = 0.1;
  static constexpr double kBottomInsetDelay = 0.03;
  static constexpr float kDefaultDisappearingTimeInterval = 0.3f;

  // Threshold and height 50.
  QYVRefreshControl();
  QYVRefreshControl(double threshold, double height);
  ~QYVRefreshControl() override;
  std::string className() const override { return "QYVRefreshControl"; }

  std::shared_ptr<plat::ScrollView> scrollView() const { return scrollView_.lock(); }
  void setScrollView(const std::shared_ptr<plat::ScrollView>& scrollView);
  // Replaces the content view when it follows the protocol (removing the current ones); a view
  // that does not only clears the recorded operations.
  void setContainView(const plat::ViewPtr& view);
  const plat::ViewPtr& containView() const { return containView_; }

  void setFrame(const plat::Rect& frame);

  // Starts a refresh when none runs, then sends the value-changed event.
  void beginRefreshing();
  // Ends a refresh and closes the area; nothing when none runs.
  void endRefreshing();
  bool isRefreshing() const { return refreshing_; }

  long long position() const { return position_; }
  void setPosition(long long position) { position_ = position; }
  long long state() const { return state_; }
  bool isTrigged() const { return isTrigged_; }
  double threshold() const { return threshold_; }
  void setThreshold(double threshold) { threshold_ = threshold; }
  double height() const { return height_; }
  void setHeight(double height) { height_ = height; }
  // 0 or below reads (and is kept) as 0.3 s; single precision.
  double disappearingTimeInterval() const { return disappearingTimeInterval_; }
  void setDisappearingTimeInterval(double seconds);
  double originalContentInsetY() const { return originalContentInsetY_; }
  void setOriginalContentInsetY(double inset) { originalContentInsetY_ = inset; }
  double originalContentInsetBottom() const { return originalContentInsetBottom_; }
  void setOriginalContentInsetBottom(double inset) { originalContentInsetBottom_ = inset; }
  // Which optional operations the content view answers.
  unsigned containViewOperations() const { return operations_; }

  std::function<void(QYVRefreshControl&)> refreshActionHandler;
  std::function<void(double progress)> draggedProgressHandler;

 protected:
  void willMoveToSuperview(plat::View* newSuperview) override;
  void didMoveToSuperview() override;

 private:
  void observe(const std::shared_ptr<plat::ScrollView>& scrollView);
  void stopObserving(plat::ScrollView* scrollView);
  void observedChange(const char* keyPath);
  void pullDownOffsetChanged();
  void loadMoreOffsetChanged();
  void endOfDrag();
  void layoutLoadMore();
  void reportProgress(long long newState);
  void startRefresh();
  void close();
  QYVRefreshControlContainViewDelegate* content() const;

  std::weak_ptr<plat::ScrollView> scrollView_;
  std::weak_ptr<plat::ScrollView> observedBySuperview_;
  plat::ViewPtr containView_;
  long long position_ = kPositionTop;
  long long state_ = kStateIdle;
  bool refreshing_ = false;
  bool isTrigged_ = false;
  double threshold_ = 50;
  double height_ = 50;
  double disappearingTimeInterval_ = kDefaultDisappearingTimeInterval;
  double originalContentInsetY_ = 0;
  double originalContentInsetBottom_ = 0;
  unsigned operations_ = 0;
};

using QYVRefreshControlPtr = std::shared_ptr<QYVRefreshControl>;
