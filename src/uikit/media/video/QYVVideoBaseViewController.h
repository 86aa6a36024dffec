#pragma once
// The base of the two full-screen video pages: pushed on a navigation stack it looks and behaves
// like a camera or a player: no navigation bar (when it is not the stack's only page), no status
// bar, portrait only, no swipe-back while it shows; leaving for good puts the bar back as it was
// when the page loaded and leaves the swipe-back gesture without a delegate; the status bar comes
// back as it was whenever the page goes from view. Subclasses call the base implementation first.

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

class QYVVideoBaseViewController : public plat::ViewController, public plat::GestureRecognizerDelegate {
 public:
  std::string className() const override { return "QYVVideoBaseViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  bool gestureRecognizerShouldBegin(plat::GestureRecognizer& recognizer) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }
  bool prefersStatusBarHidden() const override { return true; }

  bool beforeNavHiddenStatus() const { return beforeNavHiddenStatus_; }

 private:
  bool beforeNavHiddenStatus_ = false;
  bool beforeStatusBarHidden_ = false;
};
