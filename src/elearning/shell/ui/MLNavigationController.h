#pragma once
// A navigation controller with drag-back: while dragBack is on and two or more screens are on
// the stack, a pan on the controller's view slides the top screen to the right over a picture
// of the previous one (taken when that one was covered by a push), under a black mask that fades
// from alpha 0.4 to 0 across 320 points. Released more than 50 points to the right it slides out
// and pops; otherwise it snaps back. Touches on sliders and segmented controls never start it.

#include <memory>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

class MLNavigationController : public plat::NavigationController, public plat::GestureRecognizerDelegate {
 public:
  static constexpr double kMaxDrag = 320;
  static constexpr double kPopThreshold = 50;
  static constexpr double kSnapSeconds = 0.3;
  static constexpr double kMaskAlphaAtRest = 0.4;

  explicit MLNavigationController(plat::ViewControllerPtr root = nullptr);
  std::string className() const override { return "MLNavigationController"; }

  void viewDidLoad() override;
  // Takes a picture of the current view, then pushes.
  void pushViewController(plat::ViewControllerPtr controller, bool animated) override;
  // Drops the last picture, then pops.
  plat::ViewControllerPtr popViewController(bool animated) override;
  void pushBoard(plat::ViewControllerPtr controller, bool animated) {
    pushViewController(std::move(controller), animated);
  }

  bool canDragBack() const { return canDragBack_; }
  // Adds (true) or removes (false) the pan recogniser on the view.
  void setCanDragBack(bool canDragBack);

  void paningGestureReceive(plat::GestureRecognizer& recognizer);
  // Places the top view at x (clamped to 0 ... 320) and fades the mask with it.
  void moveViewWithX(double x);
  // The controller's view rendered into a picture of its bounds.
  plat::Image capture();

  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }

  const std::vector<plat::Image>& screenShotsList() const { return screenShotsList_; }
  const std::shared_ptr<plat::PanGestureRecognizer>& recognizer() const { return recognizer_; }
  const std::shared_ptr<plat::View>& backgroundView() const { return backgroundView_; }
  const std::shared_ptr<plat::View>& blackMask() const { return blackMask_; }
  const std::shared_ptr<plat::ImageView>& lastScreenShotView() const { return lastScreenShotView_; }
  bool isMoving() const { return isMoving_; }

 private:
  void endDrag(double distance);

  std::vector<plat::Image> screenShotsList_;
  bool canDragBack_ = false;
  std::shared_ptr<plat::PanGestureRecognizer> recognizer_;
  std::shared_ptr<plat::View> backgroundView_;
  std::shared_ptr<plat::View> blackMask_;
  std::shared_ptr<plat::ImageView> lastScreenShotView_;
  double startX_ = 0;
  bool isMoving_ = false;
};
