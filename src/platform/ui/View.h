#pragma once
// A view: a rectangle in its superview with subviews in order (later ones above), a look
// (background, alpha, hidden, layer) and a layout step. Views are held by shared pointers; a
// view holds its subviews, and its superview and controller weakly.
//
// Geometry: the frame is derived from the centre, the bounds' size and the transform; setting
// the frame sets the centre and the bounds' size (set it while the transform is the identity).
// The bounds' origin shifts what the subviews show (scroll views keep their offset there).
//
// Autoresizing: when a view's bounds change size and it autoresizes its subviews, each subview
// with a mask takes the change on its flexible parts: along each axis the change is shared
// among the flexible parts (left margin, width, right margin; top margin, height, bottom margin)
// in proportion to their current sizes, or equally when those are all 0.
//
// Layout: setNeedsLayout marks a view; layoutIfNeeded runs layoutSubviews (with the owning
// controller's will/did-layout callbacks) on every marked view of the subtree, parents first.
// A view in a window also has its window laid out on the next turn of the main queue. A change
// of size marks the view; adding a subview marks both.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace plat {

class GestureRecognizer;
class Layer;
class ViewController;
class Window;
class View;

using ViewPtr = std::shared_ptr<View>;

// Where the picture a view shows came from, as its loader noted it (platform/ui/PictureSources):
// kept in the view, so a note costs the same however many views were noted and goes with its view.
struct PictureNote {
  const void* pixels = nullptr;  // the picture's, which the view holds while it shows it
  std::string address;
  bool placeholder = false;
};

enum AutoresizingMask : unsigned {
  kAutoresizingNone = 0,
  kFlexibleLeftMargin = 1 << 0,
  kFlexibleWidth = 1 << 1,
  kFlexibleRightMargin = 1 << 2,
  kFlexibleTopMargin = 1 << 3,
  kFlexibleHeight = 1 << 4,
  kFlexibleBottomMargin = 1 << 5,
  kFlexibleSize = kFlexibleWidth | kFlexibleHeight,
  kFlexibleMargins = kFlexibleLeftMargin | kFlexibleRightMargin | kFlexibleTopMargin | kFlexibleBottomMargin,
};

enum AnimationOptions : unsigned {
  kAnimationLayoutSubviews = 1 << 0,
  kAnimationAllowUserInteraction = 1 << 1,
  kAnimationBeginFromCurrentState = 1 << 2,
  kAnimationRepeat = 1 << 3,
  kAnimationAutoreverse = 1 << 4,
  kAnimationCurveEaseInOut = 0 << 16,
  kAnimationCurveEaseIn = 1 << 16,
  kAnimationCurveEaseOut = 2 << 16,
  kAnimationCurveLinear = 3 << 16,
  kTransitionNone = 0 << 20,
  kTransitionFlipFromLeft = 1 << 20,
  kTransitionFlipFromRight = 2 << 20,
  kTransitionCurlUp = 3 << 20,
  kTransitionCurlDown = 4 << 20,
  kTransitionCrossDissolve = 5 << 20,
  kTransitionFlipFromTop = 6 << 20,
  kTransitionFlipFromBottom = 7 << 20,
};

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};

class View : public Responder {
 public:
  explicit View(Rect frame = {});
  ~View() override;

  std::string className() const override { return "View"; }
  static const KeyTable& classKeys();
  const KeyTable* keyTable() const override { return &classKeys(); }

  // Geometry (observable keys "frame", "bounds", "center", "transform").
  Rect frame() const;
  void setFrame(const Rect& frame);
  Rect bounds() const { return bounds_; }
  void setBounds(const Rect& bounds);
  Point center() const { return center_; }
  void setCenter(Point center);
  AffineTransform transform() const { return transform_; }
  void setTransform(const AffineTransform& transform);
  // Convenience: the frame's origin or size alone.
  void setOrigin(Point origin);
  void setSize(Size size);

  // Hierarchy.
  // Null also while the superview is still being built (before a shared pointer holds it).
  ViewPtr superview() const;
  View* superviewPtr() const { return superview_; }
  const std::vector<ViewPtr>& subviews() const { return subviews_; }
  // The window at the root of this view's hierarchy (null when none).
  Window* window() const;
  // The topmost ancestor (this view when it has no superview).
  View* rootView();
  const View* rootView() const;
  void addSubview(ViewPtr view);
  void insertSubview(ViewPtr view, std::size_t index);
  void insertSubviewAbove(ViewPtr view, const ViewPtr& sibling);
  void insertSubviewBelow(ViewPtr view, const ViewPtr& sibling);
  void bringSubviewToFront(const ViewPtr& view);
  void sendSubviewToBack(const ViewPtr& view);
  void exchangeSubviews(std::size_t a, std::size_t b);
  void removeFromSuperview();
  bool isDescendantOf(const View* view) const;
  // This view or the first descendant (depth first, in subview order) with the tag.
  ViewPtr viewWithTag(long tag);
  template <class T>
  std::shared_ptr<T> viewWithTagAs(long tag) {
    return std::dynamic_pointer_cast<T>(viewWithTag(tag));
  }

  // Hooks for subclasses.
  virtual void willMoveToSuperview(View* /*newSuperview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* /*newWindow*/) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* /*subview*/) {}
  virtual void willRemoveSubview(View* /*subview*/) {}

  // Look ("hidden" and "alpha" observable).
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<Color> color);
  // The tint set here, else the superview's, else the system blue. Setting it, or moving a view
  // that inherits it to a place of another tint, calls tintColorDidChange on the views that
  // inherit it.
  Color tintColor() const;
  void setTintColor(std::optional<Color> color);
  virtual void tintColorDidChange() {}
  bool isOpaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
  void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
  long tag() const { return tag_; }
  void setTag(long tag) { tag_ = tag; }
  // What a screen reader says for the view ("" when nothing was set).
  const std::string& accessibilityLabel() const { return accessibilityLabel_; }
  void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
  // Whether a screen reader treats the view as one element (off by default).
  bool isAccessibilityElement() const { return accessibilityElement_; }
  void setIsAccessibilityElement(bool element) { accessibilityElement_ = element; }
  unsigned autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) { contentMode_ = mode; }
  Layer& layer();
  const Layer& layer() const;
  std::shared_ptr<Layer> layerPtr();

  // Whether the view and all its ancestors are shown (not hidden, alpha of at least 0.01) and
  // the root is a visible window.
  bool isVisibleOnScreen() const;

  // Layout.
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  virtual Size sizeThatFits(Size size) const;
  void sizeToFit();
  // The size the view would like when nothing constrains it ({-1, -1}: none).
  virtual Size intrinsicContentSize() const { return {-1, -1}; }

  // Drawing: drawRect runs when a marked view is displayed (the window's layout pass).
  void setNeedsDisplay();
  bool needsDisplay() const { return needsDisplay_; }
  void displayIfNeeded();
  virtual void drawRect(const Rect& /*rect*/) {}
  // How many times drawRect ran.
  int drawCount() const { return drawCount_; }

  // Hit testing, in this view's coordinates. Hidden views, views without interaction and
  // nearly transparent ones (alpha below 0.01) are never hit.
  virtual ViewPtr hitTest(Point point, const Event* event = nullptr);
  virtual bool pointInside(Point point, const Event* event = nullptr) const;
  // Whether a single tap on this view is its own before the tap recognisers of its ancestors
  // see it: an enabled control's, an editable text view's.
  virtual bool takesSingleTaps() const { return false; }

  // Conversions between coordinate spaces; a null view stands for the window (the root).
  Point convertPointTo(Point point, const View* view) const;
  Point convertPointFrom(Point point, const View* view) const;
  Rect convertRectTo(const Rect& rect, const View* view) const;
  Rect convertRectFrom(const Rect& rect, const View* view) const;

  // Gesture recognisers attached to this view.
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // Resigns the first responder when it is this view or inside it; answers whether none is
  // left there. With `force` the responder cannot refuse.
  bool endEditing(bool force);

  // The controller whose root view this is (null when none).
  std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }

  std::shared_ptr<Responder> nextResponder() const override;
  Window* responderWindow() const override { return window(); }

  // A short text for descriptions of the screen: what the view shows ("" when nothing).
  virtual std::string displayText() const { return ""; }
  std::string description() const override;

  // Animations. The animation block runs at once (the views take their final values); the
  // completion runs once the delay and duration have passed on the manual clock, or on the next
  // turn of the main queue on the real clock. Completions always run, with `true`; a completion
  // that starts another animation chains it. Disabled animations (or a duration of 0) complete
  // on the next turn of the main queue.
  using Animations = std::function<void()>;
  using Completion = std::function<void(bool finished)>;
  static void animate(double duration, Animations animations, Completion completion = nullptr);
  static void animate(double duration, double delay, unsigned options, Animations animations,
                      Completion completion = nullptr);
  static void animateWithSpring(double duration, double delay, double damping, double velocity,
                                unsigned options, Animations animations, Completion completion = nullptr);
  // Keyframes: addKeyframe inside the block; their blocks run at once, in order of start.
  static void animateKeyframes(double duration, double delay, unsigned options, Animations animations,
                               Completion completion = nullptr);
  static void addKeyframe(double relativeStart, double relativeDuration, Animations animations);
  static void transition(const ViewPtr& view, double duration, unsigned options, Animations animations,
                         Completion completion = nullptr);
  // Puts `to` in the place of `from` in its superview.
  static void transitionFromView(const ViewPtr& from, const ViewPtr& to, double duration, unsigned options,
                                 Completion completion = nullptr);
  static void performWithoutAnimation(const Animations& animations);
  static bool areAnimationsEnabled();
  static void setAnimationsEnabled(bool enabled);
  // Inside an animation block: its duration (0 outside).
  static double currentAnimationDuration();

 protected:
  friend class ViewController;
  friend class Window;
  void setViewController(const std::shared_ptr<ViewController>& controller) { controller_ = controller; }
  // Called after the bounds changed size.
  virtual void boundsSizeDidChange(Size oldSize);
  // Geometry of a point of this view in its superview and back.
  Point toSuperview(Point p) const;
  Point fromSuperview(Point p) const;

 private:
  friend struct PictureNoteSlot;  // platform/ui/PictureSources keeps its note here
  void moveToWindow(Window* oldWindow, Window* newWindow);
  // tintColorDidChange on this view and the descendants that inherit its tint.
  void notifyTintChange();
  void resizeWithOldSuperviewSize(Size oldSize, Size newSize);
  void attach(ViewPtr view, std::size_t index);
  void scheduleWindowLayout();

  Point center_;
  Rect bounds_;
  AffineTransform transform_;
  View* superview_ = nullptr;  // valid while attached: the superview holds this view
  std::vector<ViewPtr> subviews_;
  std::weak_ptr<ViewController> controller_;
  std::shared_ptr<Layer> layer_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  std::optional<Color> backgroundColor_;
  std::optional<Color> tintColor_;
  double alpha_ = 1;
  long tag_ = 0;
  std::string accessibilityLabel_;
  mutable PictureNote pictureNote_;
  bool accessibilityElement_ = false;
  unsigned autoresizingMask_ = kAutoresizingNone;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  int drawCount_ = 0;
  bool hidden_ = false;
  bool opaque_ = true;
  bool userInteractionEnabled_ = true;
  bool multipleTouchEnabled_ = false;
  bool exclusiveTouch_ = false;
  bool autoresizesSubviews_ = true;
  bool needsLayout_ = true;
  bool needsDisplay_ = true;
};

}  // namespace plat
