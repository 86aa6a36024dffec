#pragma once
// A stack of controllers with a navigation bar. The top controller's view fills the
// controller's view, under the bar. Pushing, popping and setting the stack call the appearance
// callbacks in the order ViewController.h gives (only while the navigation controller is on
// screen), tell the delegate will-show and did-show, and run the push hooks (UIHooks) before a
// push. Pushing a controller already in the stack is refused with a warning.
//
// The interactive pop gesture is a left-edge pan on the view: released past half the width (or
// faster than 500 points a second to the right) it pops, animated. Its delegate decides whether
// it may begin; with a single controller it never pops.

#include <memory>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace plat {

class NavigationController;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(NavigationController& /*navigation*/, ViewController& /*controller*/,
                                      bool /*animated*/) {}
  virtual void didShowViewController(NavigationController& /*navigation*/, ViewController& /*controller*/,
                                     bool /*animated*/) {}
};

class NavigationController : public ViewController {
 public:
  explicit NavigationController(ViewControllerPtr root = nullptr);
  ~NavigationController() override;
  std::string className() const override { return "NavigationController"; }

  const std::vector<ViewControllerPtr>& viewControllers() const { return stack_; }
  ViewControllerPtr topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
  // The top controller, or what it presents.
  ViewControllerPtr visibleViewController() const;

  virtual void pushViewController(ViewControllerPtr controller, bool animated);
  // Null when only the root is left.
  virtual ViewControllerPtr popViewController(bool animated);
  std::vector<ViewControllerPtr> popToViewController(const ViewControllerPtr& controller, bool animated);
  std::vector<ViewControllerPtr> popToRootViewController(bool animated);
  void setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated = false);

  std::shared_ptr<NavigationBar> navigationBar();
  bool isNavigationBarHidden() const { return barHidden_; }
  void setNavigationBarHidden(bool hidden, bool animated = false);
  // The last kBarChangeLog calls of setNavigationBarHidden, in order, with their animated flag
  // (the bar itself changes at once either way), so a test can read how a page asked for it.
  static constexpr std::size_t kBarChangeLog = 32;
  struct BarChange {
    bool hidden = false;
    bool animated = false;
    bool operator==(const BarChange&) const = default;
  };
  const std::vector<BarChange>& navigationBarChanges() const { return barChanges_; }
  std::shared_ptr<ScreenEdgePanGestureRecognizer> interactivePopGestureRecognizer();

  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }

  void loadView() override;
  void viewDidLayoutSubviews() override;
  std::vector<ViewControllerPtr> appearanceChildren() override;
  bool prefersStatusBarHidden() const override;
  StatusBarStyle preferredStatusBarStyle() const override;
  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;

 private:
  void show(const ViewControllerPtr& from, const ViewControllerPtr& to,
            std::vector<ViewControllerPtr> removed, std::vector<ViewControllerPtr> added, bool animated);
  void finishTransition();
  void leaveStack(const std::vector<ViewControllerPtr>& removed);
  void updateBar();
  void layoutContent();
  void handleEdgePan(ScreenEdgePanGestureRecognizer& pan);

  std::vector<ViewControllerPtr> stack_;
  std::shared_ptr<NavigationBar> bar_;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> popGesture_;
  std::weak_ptr<NavigationControllerDelegate> delegate_;
  std::uint64_t transition_ = 0;
  bool barHidden_ = false;
  std::vector<BarChange> barChanges_;
};

using NavigationControllerPtr = std::shared_ptr<NavigationController>;

// Whether `page` stands on its navigation stack itself (not held by a page of its own) above the
// stack's first page: there is a page below it to go back to.
bool isPushedOverAnotherPage(const ViewController& page);

}  // namespace plat
