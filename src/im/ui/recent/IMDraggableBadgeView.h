#pragma once
// Lets the user pull a row's unread badge away. While the finger moves the screen is frozen as a
// snapshot, a copy of the badge follows the finger and an elastic connector joins it to the
// badge's home; the connector snaps for good once the copy is more than 60 points away. Released
// more than 60 points away the delegate hears that the badge went; closer, the copy springs
// back. One badge is dragged at a time in the whole app; a drag that is cut short (the view
// leaves its window or goes away) frees that for the next one.

#include <memory>
#include <string>
#include <vector>

#include "im/ui/recent/IMDraggableTrailingView.h"
#include "uikit/CountBubble.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

class IMDraggableBadgeViewDelegate {
 public:
  virtual ~IMDraggableBadgeViewDelegate() = default;
  // A drag began: the owner notes what the badge stands for now, so that a row re-bound during
  // the drag reports what was dragged.
  virtual void onDragBadgeViewBegin() {}
  virtual void onDragBadgeViewDisappear() {}
};

class IMDraggableBadgeView : public plat::View, public plat::GestureRecognizerDelegate {
 public:
  static constexpr double kBreakDistanceSquared = 3600;

  static std::shared_ptr<IMDraggableBadgeView> initWithFrame(plat::Rect frame);
  explicit IMDraggableBadgeView(plat::Rect frame) : plat::View(frame) {}
  ~IMDraggableBadgeView() override;
  std::string className() const override { return "IMDraggableBadgeView"; }

  // A drag is under way somewhere in the app.
  static bool hasMovedBadgeView();

  void setDelegate(std::weak_ptr<IMDraggableBadgeViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void setOriginBadgeView(std::weak_ptr<CountBubble> badge) { originBadgeView_ = std::move(badge); }
  void setPreInstallConstraints(std::vector<std::shared_ptr<plat::LayoutConstraint>> constraints) {
    preInstallConstraints_ = std::move(constraints);
  }
  void setEnableDrag(bool on) { enableDrag_ = on; }
  bool enableDrag() const { return enableDrag_; }
  void refreshBadgeViewUI();

  void handlePanGesture(plat::GestureRecognizer& recognizer);
  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;
  bool shouldRecognizeSimultaneously(plat::GestureRecognizer&, plat::GestureRecognizer&) override {
    return false;
  }
  void didMoveToWindow() override;

  void reset();
  void resetPosition();
  void adjustCenter(plat::Point center);
  void clearMoveBadgeView();
  void clearScreenShotView();
  void clearTrailingView();
  plat::Image getContainerViewScreenShot();
  bool isDistanceEnough(plat::Point point) const;
  bool isBreakDistanceEnough(plat::Point point) const;

  plat::Point pointOriginCenter() const { return pointOriginCenter_; }
  plat::Point moveBadgeViewOriginCenter() const { return moveBadgeViewOriginCenter_; }
  const std::shared_ptr<plat::PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
  const std::shared_ptr<IMDraggableTrailingView>& trailingView() const { return trailingView_; }
  const std::shared_ptr<plat::View>& moveBadgeContainerView() const { return moveBadgeContainerView_; }
  const std::shared_ptr<CountBubble>& moveBadgeView() const { return moveBadgeView_; }
  const std::shared_ptr<plat::ImageView>& moveBadgeBackgroundView() const { return moveBadgeBackgroundView_; }
  std::shared_ptr<plat::View> containerView() const { return containerView_.lock(); }
  bool hasRet() const { return hasRet_; }
  bool isDragging() const { return dragging_; }

 private:
  void began();
  void changed(plat::Point c);
  void ended(plat::Point c);

  std::weak_ptr<IMDraggableBadgeViewDelegate> delegate_;
  std::weak_ptr<CountBubble> originBadgeView_;
  std::vector<std::shared_ptr<plat::LayoutConstraint>> preInstallConstraints_;
  bool enableDrag_ = false;
  bool dragging_ = false;
  bool connectorBroken_ = false;
  plat::Point pointOriginCenter_, moveBadgeViewOriginCenter_;
  std::shared_ptr<plat::PanGestureRecognizer> pan_;
  std::weak_ptr<plat::View> containerView_;
  std::shared_ptr<plat::ImageView> moveBadgeBackgroundView_;
  std::shared_ptr<IMDraggableTrailingView> trailingView_;
  std::shared_ptr<plat::View> moveBadgeContainerView_;
  std::shared_ptr<CountBubble> moveBadgeView_;
  bool hasRet_ = false;
};
