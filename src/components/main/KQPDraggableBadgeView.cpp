/*
 * Shows a number that can be pulled away from its place, with a stretched bubble tying it to a
 * small circle left behind. A touch runs through began, moved and ended or cancelled: the first
 * records the starting centre, each move updates the bubble geometry that drawRect turns into a
 * shape, and the last decides whether the badge goes or springs back. While isDragging_ is set,
 * new text and positions are stored instead of shown, so they do not disturb the view under the
 * finger. Whether a pulled badge may vanish is decided by the answers to an event sent through
 * KQPWendel.
 */
#include "components/main/KQPDraggableBadgeView.h"

#include <algorithm>
#include <cmath>

#include "components/main/KQPBaseTabBarController.h"
#include "components/main/KQPMainConstants.h"
#include "container/KQPSkin.h"
#include "container/KQPWendel.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr const char* kCircleAnimation = "myCircleAnimation";
constexpr const char* kScaleXAnimation = "scaleXAnimation";
constexpr const char* kScaleYAnimation = "scaleYAnimation";

// Distances as the platform computes them, in single precision.
double distance(plat::Point a, plat::Point b) {
  const float dx = static_cast<float>(b.x - a.x);
  const float dy = static_cast<float>(b.y - a.y);
  return std::sqrt(dx * dx + dy * dy);
}

plat::Point touchLocation(const plat::TouchSet& touches, const plat::View* view) {
  // An empty touch set counts as the point 0, 0.
  return touches.empty() ? plat::Point{} : touches.front()->locationInView(view);
}

}  // namespace

std::shared_ptr<KQPDraggableBadgeView> KQPDraggableBadgeView::initWithParentView(
    const plat::ViewPtr& parent) {
  auto badge = std::make_shared<KQPDraggableBadgeView>();
  // The subviews are added here and not in the constructor, once the badge has a shared owner; a
  // badge made by the constructor alone has none.
  badge->setUp();
  if (parent) parent->addSubview(badge);
  return badge;
}

KQPDraggableBadgeView::KQPDraggableBadgeView() : plat::View(plat::Rect{}) {}

void KQPDraggableBadgeView::setUp() {
  // The front view is dragged far outside this small view, and clipping would cut it off.
  setClipsToBounds(false);
  // The circle is added first so that it lies beneath the number.
  addSubview(backView());
  addSubview(frontView());
  setBackgroundColor(plat::Color::clearColor());
  dragDistance_ = 55;
  // Kept because drawRect shrinks the circle during a drag, while its radius is always worked out
  // from the original width of 10.
  originalBackViewFrame_ = backView()->frame();
}

const std::shared_ptr<plat::View>& KQPDraggableBadgeView::backView() {
  if (!backView_) {
    backView_ = std::make_shared<plat::View>(plat::Rect{0, 0, 10, 10});
    backView_->setBackgroundColor(badgeBackgroundColor());
    backView_->layer().setMasksToBounds(true);
    backView_->setHidden(true);
  }
  return backView_;
}

const std::shared_ptr<plat::BadgeView>& KQPDraggableBadgeView::frontView() {
  if (!frontView_) {
    frontView_ = std::make_shared<plat::BadgeView>();
    frontView_->setTextColor(badgeTextColor());
    frontView_->setBackgroundColor(badgeBackgroundColor());
  }
  return frontView_;
}

const std::shared_ptr<plat::ShapeLayer>& KQPDraggableBadgeView::bubbleShapeLayer() {
  if (!bubbleLayer_) bubbleLayer_ = std::make_shared<plat::ShapeLayer>();
  return bubbleLayer_;
}

// Looked up once and then kept, so a later change of the skin does not reach a badge that has
// already asked for its colour.
plat::Color KQPDraggableBadgeView::badgeTextColor() {
  if (!textColor_)
    textColor_ = KQPMColor::colorWithKey("tabbar_badge_text_color").value_or(plat::Color::whiteColor());
  return *textColor_;
}

plat::Color KQPDraggableBadgeView::badgeBackgroundColor() {
  if (!backgroundColor_) {
    backgroundColor_ = KQPMColor::colorWithKey("tabbar_badge_background_color");
    // Each fallback is tried only when the one before gave nothing. The last is a plain value, so
    // the dereference below always finds a colour.
    if (!backgroundColor_) backgroundColor_ = KQPResourceValues::kqp_colorWithHexString("#F43531");
    if (!backgroundColor_) backgroundColor_ = plat::Color::rgb255(0xF4, 0x35, 0x31);
  }
  return *backgroundColor_;
}

void KQPDraggableBadgeView::showFrontText(const std::string& text) {
  frontView()->setBadgeText(text);
  if (isDragging_) return;
  frontView()->placeInParent();
}

void KQPDraggableBadgeView::setBadgeText(const std::string& text) {
  if (isDragging_) {
    // Only the latest text is kept, and badgeText_ still holds the old one until the stored text
    // is applied.
    storedBadgeText_ = text;
    return;
  }
  badgeText_ = text;
  showFrontText(text);
  setNeedsLayout();
  setNeedsDisplay();
}

void KQPDraggableBadgeView::setBadgePositionAdjustment(plat::Point adjustment) {
  if (isDragging_) {
    storedAdjustment_ = adjustment;
    // The point itself cannot tell whether it was set, so a flag marks it for finishDrag.
    adjustmentChangedWhileDragging_ = true;
    return;
  }
  adjustment_ = adjustment;
  setNeedsLayout();
}

// Turns a count into text and visibility: 0 and -3 are hidden with the text "0", 99 shows "99",
// and 100 shows "99+", or "N" with style 1.
void KQPDraggableBadgeView::kqp_setNotifyNum(long number, int style) {
  const bool hide = number < 1;
  if (hide) number = 0;
  setHidden(hide);
  std::string text;
  if (number < 100)
    text = std::to_string(number);
  else
    text = style == 1 ? "N" : "99+";
  setBadgeText(text);
}

bool KQPDraggableBadgeView::isTouchable() const {
  // Tests the member and not frontView(), which would build the view and cannot be called from a
  // const method.
  return !isHidden() && alpha() >= 0.01 && isUserInteractionEnabled() && frontView_ &&
         !frontView_->isHidden();
}

// Sizes the badge from its text and places it relative to the middle of the parent, moved by
// adjustment_. Without a parent the size counts as zero.
void KQPDraggableBadgeView::layoutSubviews() {
  const auto* parent = superviewPtr();
  const plat::Size size = parent ? parent->bounds().size : plat::Size{};
  const double t = badgeText_ ? plat::TextMetrics::width(*badgeText_, font_) : 0;
  const double w1 = std::max(minWidth_, t + 8 + 4 * strokeMargin_);
  const double h = 16 + 4 * strokeMargin_;
  // The badge is never narrower than it is high. If strokeMargin_ were 2 and minWidth_ small, h
  // would be 24; a text 7 wide gives w1 23 and is widened to 24, while one 14 wide gives 30.
  const double w = std::max(w1, h);
  const plat::Rect rect{adjustment_.x + (size.width - w1) / 2, adjustment_.y + (size.height - h) / 2, w, h};
  setBounds(plat::Rect{0, 0, w, h}.integral());
  setCenter({std::ceil(static_cast<float>(rect.midX())), std::ceil(static_cast<float>(rect.midY()))});
  backView()->setCenter(bounds().center());
  // Placing the front view during a drag would pull it from under the finger.
  if (!isDragging_) frontView()->placeInParent();
  setNeedsDisplay();
}

plat::ViewPtr KQPDraggableBadgeView::hitTest(plat::Point point, const plat::Event* event) {
  if (isTouchable()) {
    const auto& front = frontView();
    const plat::Point p = convertPointTo(point, front.get());
    const plat::Size fs = front->frame().size;
    // A small badge gets a larger touch area. A front view of 20 by 16 is treated as 33 by 16 and
    // widened by 5 on each side, so points from -5, -5 up to 38, 21 count in its own coordinates.
    const plat::Rect area{-5, -5, std::max(fs.width, 33.0) + 10, std::max(fs.height, 16.0) + 10};
    // The badge answers for its front view, so that the touch handlers below receive the drag.
    if (area.contains(p)) return std::static_pointer_cast<plat::View>(shared_from_this());
  }
  return plat::View::hitTest(point, event);
}

// Runs three endless animations on the front layer, a small circling motion and a pulse on each
// axis, until removeWobble drops them.
void KQPDraggableBadgeView::startWobble() {
  auto& layer = frontView()->layer();
  const auto frame = frontView()->frame();
  // Leaves an ellipse 6 wide whatever the text: a front view 20 wide and 16 high has an inset of
  // 7, which gives 6 by 2.
  const double inset = frontView()->bounds().size.width / 2 - 3;
  plat::LayerAnimation circle;
  circle.keyPath = "position";
  circle.duration = 5;
  circle.repeatCount = HUGE_VAL;
  circle.removedOnCompletion = false;
  circle.timingFunction = "linear";
  // The path: a closed ellipse in the front view's frame, inset on both axes.
  circle.values = {plat::Value::dictionary({{"ellipse_x", frame.origin.x + inset},
                                            {"ellipse_y", frame.origin.y + inset},
                                            {"ellipse_width", frame.size.width - 2 * inset},
                                            {"ellipse_height", frame.size.height - 2 * inset}})};
  layer.addAnimation(circle, kCircleAnimation);
  plat::LayerAnimation scaleX;
  scaleX.keyPath = "transform.scale.x";
  scaleX.duration = 1;
  scaleX.values = {1.0, 1.1, 1.0};
  scaleX.repeatCount = HUGE_VAL;
  scaleX.autoreverses = true;
  scaleX.timingFunction = "easeInEaseOut";
  layer.addAnimation(scaleX, kScaleXAnimation);
  auto scaleY = scaleX;
  scaleY.keyPath = "transform.scale.y";
  // A duration other than that of the x axis keeps the two pulses out of step.
  scaleY.duration = 1.5;
  layer.addAnimation(scaleY, kScaleYAnimation);
}

void KQPDraggableBadgeView::removeWobble() {
  frontView()->layer().removeAllAnimations();
}

void KQPDraggableBadgeView::touchesBegan(const plat::TouchSet& touches, const plat::Event& event) {
  if (!isTouchable()) return plat::View::touchesBegan(touches, event);
  // Touching a badge selects its tab.
  if (auto tabs = currentTabBarController()) {
    // The tab is selected only if the stored tab bar controller is really in this view's responder
    // chain.
    for (auto r = nextResponder(); r; r = r->nextResponder()) {
      if (r.get() == tabs.get()) {
        tabs->selectViewController(currentViewController());
        break;
      }
    }
  }
  plat::View::touchesBegan(touches, event);
  startWobble();
  isDragging_ = true;
  // Taken before the first move. It is the origin for the drag distance and the place the number
  // returns to.
  originalFrontViewCenter_ = frontView()->center();
  isDraggedStart_ = true;
}

void KQPDraggableBadgeView::touchesMoved(const plat::TouchSet& touches, const plat::Event& event) {
  if (!isTouchable()) return plat::View::touchesMoved(touches, event);
  removeWobble();
  if (isDraggedStart_) {
    // The circle is shown on the first move only. Once the bubble breaks and hides it, later moves
    // of the same touch do not bring it back.
    isDraggedStart_ = false;
    backView()->setHidden(false);
  }
  // In this view's own coordinates, the same ones the two subview centres use, so the distances
  // can be compared.
  const plat::Point location = touchLocation(touches, this);
  frontView()->setCenter(location);
  const double d = distance(originalFrontViewCenter_, location);
  if (d > dragDistance_) {
    // Broken: stays so for the rest of this touch.
    backView()->setHidden(true);
    bubbleShapeLayer()->removeFromSuperlayer();
  }
  refreshBubbleWithDistance(d);
  plat::View::touchesMoved(touches, event);
}

// Works out the outline of the bubble between the circle and the dragged number. pointA and pointB
// lie on the circle, pointC and pointD on the number, each pair at right angles to the line
// between the centres; pointO and pointP are the control points of the two curved sides.
void KQPDraggableBadgeView::refreshBubbleWithDistance(double d) {
  Bubble& b = bubble_;
  b.pointX = backView()->center();
  b.pointY = frontView()->center();
  const double l = distance(b.pointX, b.pointY);
  // These values stand when the centres coincide, where dividing by the distance would not work.
  double sin = 1;
  double cos = 0;
  if (std::fabs(l) >= 1e-8) {
    cos = (b.pointY.x - b.pointX.x) / l;
    sin = (b.pointY.y - b.pointX.y) / l;
  }
  // The circle shrinks as the number moves away: the radius is 5 at rest and 3 at a distance of
  // 40.
  b.r1 = originalBackViewFrame_.size.width / 2 - l / 20;
  const auto front = frontView()->frame().size;
  b.r2 = std::min(front.width, front.height) / 2;
  const auto& x = b.pointX;
  const auto& y = b.pointY;
  b.pointA = {x.x - b.r1 * sin, x.y + b.r1 * cos};
  b.pointB = {x.x + b.r1 * sin, x.y - b.r1 * cos};
  b.pointC = {y.x + b.r2 * sin, y.y - b.r2 * cos};
  b.pointD = {y.x - b.r2 * sin, y.y + b.r2 * cos};
  // Pulls the control points inward as the drag grows, which thins the waist. For 40 to the right
  // with r1 3 and r2 8, k is about 0.51; measured from the circle's centre, pointA is 0, 3 and
  // pointD is 40, 8, and pointO falls at about 20, 1.4 instead of 20, 5.5.
  const double k = 0.7 * d / dragDistance_;
  const auto& a = b.pointA;
  const auto& bb = b.pointB;
  const auto& c = b.pointC;
  const auto& dd = b.pointD;
  b.pointO = {(a.x + dd.x + k * (c.x - dd.x)) / 2, (a.y + dd.y + k * (c.y - dd.y)) / 2};
  b.pointP = {(bb.x + c.x + k * (dd.x - c.x)) / 2, (bb.y + c.y + k * (dd.y - c.y)) / 2};
  setNeedsDisplay();
}

void KQPDraggableBadgeView::drawRect(const plat::Rect&) {
  if (!isDragging_) return;
  const double r1 = bubble_.r1;
  // Saved and set again so that the circle shrinks around its own middle.
  const auto center = backView()->center();
  backView()->setBounds({0, 0, 2 * r1, 2 * r1});
  backView()->setCenter(center);
  backView()->layer().setCornerRadius(r1);
  plat::BezierPath path;
  path.moveTo(bubble_.pointA);
  path.quadCurveTo(bubble_.pointD, bubble_.pointO);
  path.lineTo(bubble_.pointC);
  path.quadCurveTo(bubble_.pointB, bubble_.pointP);
  path.lineTo(bubble_.pointA);
  path.close();
  // A hidden circle means the bubble has broken, so the shape is not put back on the layer.
  if (!backView()->isHidden()) {
    auto& shape = bubbleShapeLayer();
    shape->setPath(std::move(path));
    shape->setFillColor(badgeBackgroundColor());
    shape->removeFromSuperlayer();
    // Index 0 keeps the bubble behind the circle and the number.
    layerPtr()->insertSublayer(shape, 0);
  }
}

void KQPDraggableBadgeView::finishDrag() {
  bubbleShapeLayer()->removeFromSuperlayer();
  // Must be cleared before the stored position is applied, or setBadgePositionAdjustment would
  // only store it again.
  isDragging_ = false;
  if (adjustmentChangedWhileDragging_) {
    adjustmentChangedWhileDragging_ = false;
    setBadgePositionAdjustment(storedAdjustment_);
  }
}

void KQPDraggableBadgeView::touchesEnded(const plat::TouchSet& touches, const plat::Event& event) {
  if (!isTouchable()) return plat::View::touchesEnded(touches, event);
  removeWobble();
  const plat::Point location = touchLocation(touches, this);
  backView()->setHidden(true);

  const auto controller = currentViewController();
  const plat::Value controllerValue = controller ? plat::Value(controller) : plat::Value();
  const auto param = plat::Value::dictionary(
      {{KQPEventHandlerDraggableBadgeCurrentViewControllerParamKey, controllerValue}});
  auto wendel = KQPWendel::instance();
  // Sent synchronously because the answers are needed before the badge can go or return.
  const auto results = wendel->triggerEventSync({}, KQPEventHandlerBadgeShouldDisappear, param);
  bool agreed = false;
  // An answer counts only if it names the very controller of this badge and carries a true
  // boolean. One such answer is enough and others cannot overrule it; a badge without a controller
  // is never agreed to.
  const auto consider = [&](const plat::Value& answer) {
    if (!answer.isDictionary() || !controller) return;
    const auto& c = answer[KQPEventHandlerDraggableBadgeCurrentViewControllerParamKey];
    const auto& yes = answer[KQPEventHandlerDraggableBadgeShouldDisappearParamKey];
    if (c.isObject() && c.asObject().get() == controller.get() && yes.isBool() && yes.boolValue())
      agreed = true;
  };
  if (results.isArray())
    for (const auto& answer : results.arrayItems())
      consider(answer);
  else
    consider(results);

  // The place of release decides, not the farthest point reached: a number pulled to 80 and
  // brought back to 20 returns to its tab.
  const bool dismiss = agreed && distance(originalFrontViewCenter_, location) >= dragDistance_;
  if (dismiss) {
    wendel->triggerEvent({}, KQPEventHandlerBadgeWillDisappear, param);
    // Put back at the start before hiding, so that the badge is in place when it is shown again.
    frontView()->setCenter(originalFrontViewCenter_);
    setHidden(true);
    wendel->triggerEvent({}, KQPEventHandlerBadgeDidDisappear, param);
  } else {
    // The animation may outlive the badge, so it holds the front view weakly.
    std::weak_ptr<plat::BadgeView> weakFront = frontView();
    const auto target = originalFrontViewCenter_;
    plat::View::animateWithSpring(0.5, 0, 0.4, 0, 0, [weakFront, target] {
      if (auto front = weakFront.lock()) front->setCenter(target);
    });
    applyStoredBadgeText();
  }
  finishDrag();
  plat::View::touchesEnded(touches, event);
}

void KQPDraggableBadgeView::applyStoredBadgeText() {
  if (!storedBadgeText_) return;
  auto text = *storedBadgeText_;
  storedBadgeText_.reset();
  // While this is set, setBadgeText would put the text back into storage instead of showing it.
  isDragging_ = false;
  setBadgeText(text);
}

// A cancelled touch asks no one and never dismisses the badge; the number goes straight back
// without the spring.
void KQPDraggableBadgeView::touchesCancelled(const plat::TouchSet& touches, const plat::Event& event) {
  if (!isTouchable()) return plat::View::touchesCancelled(touches, event);
  frontView()->setCenter(originalFrontViewCenter_);
  removeWobble();
  backView()->setHidden(true);
  applyStoredBadgeText();
  finishDrag();
  plat::View::touchesCancelled(touches, event);
}
