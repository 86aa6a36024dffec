#pragma once
// Tabs of controllers with a tab bar at the bottom. The selected controller's view fills the
// controller's view, under the bar. Selecting in code (setSelectedIndex) asks no one; a user's
// tap (userSelect, what the bar's buttons do) asks the delegate's shouldSelect first, which can
// refuse, then switches (the appearance order of ViewController.h), then tells didSelect; a tap
// on the tab already selected pops its navigation controller to the root. The bar hides while
// the selected navigation controller's stack holds a controller that hides the bottom bar when
// pushed.

#include <memory>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

namespace plat {

class TabBarController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool shouldSelectViewController(TabBarController& /*tabs*/, ViewController& /*controller*/) {
    return true;
  }
  virtual void didSelectViewController(TabBarController& /*tabs*/, ViewController& /*controller*/) {}
};

class TabBarController : public ViewController {
 public:
  static constexpr std::size_t kNoSelection = static_cast<std::size_t>(-1);

  TabBarController();
  std::string className() const override { return "TabBarController"; }

  const std::vector<ViewControllerPtr>& viewControllers() const { return tabs_; }
  void setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated = false);
  std::size_t selectedIndex() const { return selected_; }
  void setSelectedIndex(std::size_t index);
  ViewControllerPtr selectedViewController() const;
  void setSelectedViewController(const ViewControllerPtr& controller);
  // A user's tap on a tab.
  void userSelect(std::size_t index);

  std::shared_ptr<TabBar> tabBar();
  // The list of the tabs past the bar's room; this bar shows all tabs, so it stays empty.
  std::shared_ptr<NavigationController> moreNavigationController();
  void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
  // Shows or hides the bar for the selected tab's stack.
  void updateTabBarVisibility();

  void loadView() override;
  void viewDidLayoutSubviews() override;
  std::vector<ViewControllerPtr> appearanceChildren() override;
  bool prefersStatusBarHidden() const override;
  StatusBarStyle preferredStatusBarStyle() const override;
  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;

 private:
  void switchTo(std::size_t index);
  void layoutContent();
  void refreshBar();

  std::vector<ViewControllerPtr> tabs_;
  std::size_t selected_ = kNoSelection;
  std::shared_ptr<TabBar> bar_;
  std::shared_ptr<NavigationController> more_;
  std::weak_ptr<TabBarControllerDelegate> delegate_;
};

using TabBarControllerPtr = std::shared_ptr<TabBarController>;

}  // namespace plat
