#pragma once
// The base of every user-centre page: the skin's background, an opaque navigation bar, portrait
// only.

#include <string>

#include "platform/ui/ViewController.h"

class UCCBaseViewController : public plat::ViewController {
 public:
  std::string className() const override { return "UCCBaseViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }
};
