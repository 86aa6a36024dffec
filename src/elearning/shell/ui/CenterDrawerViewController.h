#pragma once
// The base of the top screens that sit in the study home's tabs or in the centre of its side
// drawer: a white screen that keeps the tab bar shown, whose navigation-bar left button (tag 1)
// opens and closes the drawer instead of going back. Outside a drawer container the button does
// nothing.

#include <string>

#include "elearning/shell/ui/BaseViewController.h"

class CenterDrawerViewController : public BaseViewController {
 public:
  static constexpr long long kDrawerButtonTag = 1;

  std::string className() const override { return "CenterDrawerViewController"; }

  void viewDidLoad() override;
  // Toggles the left drawer of the container holding the screen, animated.
  void leftDrawerButtonPress();
  void defaultMsgCenter(long long tag) override;
};
