#pragma once
// The base of the top screens that sit in the study home's tabs or in the centre of its side
// drawer: a white screen that keeps the tab bar shown, whose navigation-bar left button (tag 1)
// opens and closes the drawer instead of going back. In a drawer container the screen shows that
// button on its own bar (the "nav_drawer" glyph) whenever it appears, unless the screen put a left
// button of its own there; outside a container there is none, and tag 1 does nothing.

#include <string>

#include "elearning/shell/ui/BaseViewController.h"

class CenterDrawerViewController : public BaseViewController {
 public:
  static constexpr long long kDrawerButtonTag = 1;
  static constexpr const char* kDrawerButtonImage = "nav_drawer";

  std::string className() const override { return "CenterDrawerViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Toggles the left drawer of the container holding the screen, animated.
  void leftDrawerButtonPress();
  void defaultMsgCenter(long long tag) override;
};
