#pragma once
// The pop-tip bubble: a view holding custom content, presented next to a target view inside a
// container view, above the target when it prefers to point down (below it otherwise), and kept
// inside the container's width. A tap on the bubble that no control or list inside it takes
// dismisses it by the user, which its delegate hears; a dismissal by code is not reported. Main
// thread only.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace plat {

class PopTipView;

class PopTipViewDelegate {
 public:
  virtual ~PopTipViewDelegate() = default;
  virtual void popTipViewWasDismissedByUser(PopTipView& view) = 0;
};

class PopTipView : public View, public GestureRecognizerDelegate {
 public:
  enum class Direction { Up, Down };

  // Build with create(): the content becomes the bubble's only subview.
  explicit PopTipView(ViewPtr content);
  static std::shared_ptr<PopTipView> create(ViewPtr content);
  std::string className() const override { return "CMPopTipView"; }

  const ViewPtr& customView() const { return content_; }
  std::shared_ptr<PopTipViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PopTipViewDelegate> d) { delegate_ = std::move(d); }

  // Looks, kept for what draws the bubble.
  bool hasShadow = false;
  bool hasGradientBackground = false;
  bool has3DStyle = false;
  bool disableTapToDismiss = false;
  double cornerRadius = 0;
  double borderWidth = 0;
  double pointerSize = 0;
  double sidePadding = 0;
  double topMargin = 0;
  double maxWidth = 0;  // 0: the content's width
  Color borderColor;
  Direction preferredPointDirection = Direction::Down;

  // Adds the bubble to the container next to the target (a view inside the container).
  void presentPointingAtView(const ViewPtr& target, const ViewPtr& containerView, bool animated);
  void dismissAnimated(bool animated);
  bool isPresented() const { return presented_; }
  const std::weak_ptr<View>& targetView() const { return target_; }

  // A tap on the bubble's own area dismisses it by the user.
  void dismissByUser();
  // Touches on a control or a list of the content are not that tap.
  bool shouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) override;

 private:
  ViewPtr content_;
  std::weak_ptr<PopTipViewDelegate> delegate_;
  std::weak_ptr<View> target_;
  bool presented_ = false;
};

}  // namespace plat
