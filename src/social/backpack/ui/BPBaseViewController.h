#pragma once
// The base of every backpack screen. While a backpack screen is on top the navigation bar is
// transparent (the screens draw their own background under it); leaving the backpack puts back
// the bar's look as it was found. Ordinary screens pushed from the backpack show that old look in
// their bar area. Backpack screens do not rotate. Main thread only.

#include <memory>
#include <optional>

#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

class BPBaseViewController : public plat::ViewController {
 public:
  // The string tag of the bar-look image view put behind the parent's subviews on arrival.
  static constexpr const char* kBackupNavBgTag = "backpack_backup_nav_bg_tag";
  static constexpr double kNavBarAreaHeight = 64;
  static constexpr int kDefaultGrey = 215;

  std::string className() const override { return "BPBaseViewController"; }

  // Set by a child page on its parent before the parent is covered: true when the next screen
  // keeps the backpack look, false for an ordinary screen.
  bool isBackpackNavForNext() const { return isBackpackNavForNext_; }
  void setIsBackpackNavForNext(bool on) { isBackpackNavForNext_ = on; }

  const plat::Image& backupNavImage() const { return backupNavImage_; }
  const std::optional<plat::Color>& backupNavColor() const { return backupNavColor_; }
  const plat::Image& backupNavShadowImage() const { return backupNavShadowImage_; }
  bool backupNavTranslucent() const { return backupNavTranslucent_; }
  std::shared_ptr<plat::NavigationController> backupNavigationController() const {
    return backupNavigationController_.lock();
  }

  // Records the current navigation bar's look and remembers its controller (weakly).
  void backupNavigationData();
  // From viewWillAppear and viewDidDisappear of a subclass.
  void switchNavigationBarForViewAppear();
  void switchNavigationBarForViewDisappear();
  void changeToBackpackNavigationBar();
  void changeToOldNavigationBar();

  // Pushes an ordinary screen, with the bar look from before the backpack just above its top
  // edge (the look of the parent page when this page sits inside a backpack screen).
  void pushViewController(const plat::ViewControllerPtr& controller);

  bool shouldAutorotate() const override { return false; }

  // An image view of the main screen's width, showing the backed-up bar image, else filled with
  // the backed-up tint colour, else with grey 215.
  std::shared_ptr<plat::ImageView> makeBackupLookView(plat::Rect frame) const;

 private:
  bool isBackpackNavForNext_ = false;
  plat::Image backupNavImage_;
  std::optional<plat::Color> backupNavColor_;
  plat::Image backupNavShadowImage_;
  bool backupNavTranslucent_ = true;
  std::weak_ptr<plat::NavigationController> backupNavigationController_;
};
