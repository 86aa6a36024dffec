#pragma once
// The base of the top screens that sit in the study home's tabs or in the centre of its side
// drawer: a white screen that keeps the tab bar shown, whose navigation-bar left button (tag 1)
// opens and closes the drawer instead of going back. In a drawer container the screen shows that
// button on its own bar (the "nav_drawer" glyph) whenever it appears, unless the screen put a left
// button of its own there; outside a container there is none, and tag 1 does nothing. On a host's
// navigation whose bar is away, a back mark at the drawer button's left leads back to the host.

#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "platform/ui/Button.h"

class CenterDrawerViewController : public BaseViewController {
 public:
  static constexpr long long kDrawerButtonTag = 1;
  static constexpr const char* kDrawerButtonImage = "nav_drawer";
  static constexpr const char* kHostBackImage = "nav_back";
  static constexpr double kHostBackWidth = 36;

  std::string className() const override { return "CenterDrawerViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Toggles the left drawer of the container holding the screen, animated.
  void leftDrawerButtonPress();
  void defaultMsgCenter(long long tag) override;
  // Back to the screen under the one holding this screen on its navigation.
  void backToHost();
  // The back mark to the host, while there is one.
  const std::shared_ptr<plat::Button>& hostBackButton() const { return hostBackButton_; }

 private:
  // Whether the screen's navigation has its bar away and a screen under the one holding this one.
  bool leadsBackToHost() const;

  std::shared_ptr<plat::Button> hostBackButton_;
};
