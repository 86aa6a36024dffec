#pragma once
// The tab bar controller of the main shell: per tab a red dot or a draggable number badge,
// selection of a tab by any of its controllers, and rotation answered by the selected tab.
// Badge styles: 0 the number badge, 1 the dot.

#include <memory>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/TabBarController.h"

class KQPDraggableBadgeView;

class KQPBaseTabBarController : public plat::TabBarController {
 public:
  std::string className() const override { return "KQPBaseTabBarController"; }

  // Shows a mark on tab `index`; nothing when there is no such tab.
  void setBadgeValue(long value, std::size_t index, long style);
  void clearBadgeStatusAtIndex(std::size_t index);
  void clearBadgeStatus();
  // A number badge on the tab that shows `controller` (through its navigation controller).
  void setBadgeValue(long value, const plat::ViewControllerPtr& controller);
  // Selects the tab that is `controller` or whose navigation stack holds it.
  void selectViewController(const plat::ViewControllerPtr& controller);

  // One slot per tab, null where no view was made.
  const std::vector<std::shared_ptr<plat::ImageView>>& badgeViewsForNotify() const { return dots_; }
  const std::vector<std::shared_ptr<KQPDraggableBadgeView>>& badgeViewsForText() const { return numbers_; }

  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

 private:
  std::vector<std::shared_ptr<plat::ImageView>> dots_;
  std::vector<std::shared_ptr<KQPDraggableBadgeView>> numbers_;
};
