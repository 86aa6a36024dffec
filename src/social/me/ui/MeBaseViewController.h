#pragma once
// The base of the Me screens: portrait only, and a back button on the left of the navigation bar
// whenever the page is not the first of its navigation controller. The button calls
// onClickLeftBarButtonItem, which subclasses override (the base does nothing).

#include <string>

#include "platform/ui/ViewController.h"

class MeBaseViewController : public plat::ViewController {
 public:
  static constexpr const char* kBackImage = "navigationbar_backitem_image";

  std::string className() const override { return "MeBaseViewController"; }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  virtual void initNavgationHeader();
  virtual void onClickLeftBarButtonItem() {}
};
