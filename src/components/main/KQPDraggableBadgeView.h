#pragma once
// The number badge of a tab. It shows a count and can be pulled off with a finger: while the
// finger moves a stretched bubble joins the badge to a small circle left at its place; a release
// at least `dragDistance` away that some component agrees to ("handler_badge_should_disappear_event"
// answered with this page's controller and YES) dismisses it and tells the components; anything
// else springs it back. While a drag is under way new texts and position adjustments are kept
// and applied when it ends. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/BadgeView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class KQPBaseTabBarController;

class KQPDraggableBadgeView : public plat::View {
 public:
  // Creates the badge and adds it to `parent`.
  static std::shared_ptr<KQPDraggableBadgeView> initWithParentView(const plat::ViewPtr& parent);
  KQPDraggableBadgeView();
  std::string className() const override { return "KQPDraggableBadgeView"; }

  double dragDistance() const { return dragDistance_; }
  void setDragDistance(double d) { dragDistance_ = d; }
  const std::optional<std::string>& badgeText() const { return badgeText_; }
  void setBadgeText(const std::string& text);
  const plat::Font& badgeTextFont() const { return font_; }
  void setBadgeTextFont(plat::Font font) { font_ = std::move(font); }
  double badgeStrokeMargin() const { return strokeMargin_; }
  void setBadgeStrokeMargin(double m) { strokeMargin_ = m; }
  double badgeMinWidth() const { return minWidth_; }
  void setBadgeMinWidth(double w) { minWidth_ = w; }
  plat::Point badgePositionAdjustment() const { return adjustment_; }
  void setBadgePositionAdjustment(plat::Point adjustment);

  plat::ViewControllerPtr currentViewController() const { return currentViewController_.lock(); }
  void setCurrentViewController(const plat::ViewControllerPtr& c) { currentViewController_ = c; }
  std::shared_ptr<KQPBaseTabBarController> currentTabBarController() const {
    return tabBarController_.lock();
  }
  void setCurrentTabBarController(const std::shared_ptr<KQPBaseTabBarController>& c) {
    tabBarController_ = c;
  }

  // A number below 1 hides the badge (text "0"); from 100 on the text is "N" for style 1, else
  // "99+".
  void kqp_setNotifyNum(long number) { kqp_setNotifyNum(number, 0); }
  void kqp_setNotifyNum(long number, int style);

  bool isDragging() const { return isDragging_; }
  const std::shared_ptr<plat::View>& backView();
  const std::shared_ptr<plat::BadgeView>& frontView();
  const std::shared_ptr<plat::ShapeLayer>& bubbleShapeLayer();
  plat::Point originalFrontViewCenter() const { return originalFrontViewCenter_; }
  const std::optional<std::string>& storedBadgeText() const { return storedBadgeText_; }
  plat::Rect originalBackViewFrame() const { return originalBackViewFrame_; }
  plat::Color badgeTextColor();
  plat::Color badgeBackgroundColor();

  // The bubble between the back view (fixed end) and the front view (moving end).
  struct Bubble {
    plat::Point pointX, pointY, pointA, pointB, pointC, pointD, pointO, pointP;
    double r1 = 0, r2 = 0;
  };
  const Bubble& bubble() const { return bubble_; }
  void refreshBubbleWithDistance(double distance);

  // Not hidden, alpha of at least 0.01, interaction on and the front view shown.
  bool isTouchable() const;

  void layoutSubviews() override;
  plat::ViewPtr hitTest(plat::Point point, const plat::Event* event = nullptr) override;
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesMoved(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesEnded(const plat::TouchSet& touches, const plat::Event& event) override;
  void touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) override;
  void drawRect(const plat::Rect& rect) override;

 private:
  void setUp();
  void startWobble();
  void removeWobble();
  // The end of every drag: wobble, back view, bubble and flags, then a stored adjustment.
  void finishDrag();
  // A text set while the finger was down shows once it is lifted.
  void applyStoredBadgeText();
  void showFrontText(const std::string& text);

  double dragDistance_ = 55;
  std::optional<std::string> badgeText_;
  plat::Font font_ = plat::Font::boldSystemFont(plat::Font::kSystemFontSize);
  double strokeMargin_ = 0;
  double minWidth_ = 0;
  plat::Point adjustment_;
  std::weak_ptr<plat::ViewController> currentViewController_;
  std::weak_ptr<KQPBaseTabBarController> tabBarController_;
  bool isDragging_ = false;
  std::shared_ptr<plat::View> backView_;
  std::shared_ptr<plat::BadgeView> frontView_;
  std::shared_ptr<plat::ShapeLayer> bubbleLayer_;
  plat::Point originalFrontViewCenter_;
  bool adjustmentChangedWhileDragging_ = false;
  plat::Point storedAdjustment_;
  std::optional<std::string> storedBadgeText_;
  Bubble bubble_;
  plat::Rect originalBackViewFrame_{0, 0, 10, 10};
  bool isDraggedStart_ = false;
  std::optional<plat::Color> textColor_;
  std::optional<plat::Color> backgroundColor_;
};
