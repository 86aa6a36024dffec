#pragma once
// The base of the e-learning screens: a board with the module's own navigation bar
// (navigationView, 44 points high before system 7.0, else 64), a loading view and an empty view
// under it (both hidden until a request or the subclass shows them), the standard reaction to
// request states, the back action (tag 1 pops), portrait-only rotation, and a mode that shows
// the screen in a window of its own above the application.
//
// Subclasses act on the nine board signals in handleBoardSignal after passing each to the base,
// and override defaultMsgCenter for their own navigation-bar tags (left button 1, right 2).
// Whatever the platform navigation bar's hidden state was when the screen first appeared, it is
// put back when the screen goes away, so a screen may hide or show that bar while visible.

#include <memory>
#include <optional>
#include <string>

#include "appframework/Board.h"
#include "appframework/Routine.h"
#include "elearning/shell/ui/EmptyView.h"
#include "elearning/shell/ui/JWBackgroundView.h"
#include "elearning/shell/ui/LoadDataView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

class BaseViewController : public appfw::Board, public JWBackgroundViewDelegate {
 public:
  static constexpr double kWindowAnimationSeconds = 0.3;
  static constexpr double kDismissedY = 1024;

  // The screen hides the bottom (tab) bar when pushed.
  BaseViewController();
  ~BaseViewController() override;
  std::string className() const override { return "BaseViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void handleBoardSignal(appfw::BoardSignal signal) override;
  // Request states: sending shows the loading view and tip and hides the empty view; any other
  // state hides the loading view and the tip; success shows the success tip, failure the empty
  // view and the failure tip.
  void handleMessage(appfw::Message& message) override;

  void JWBackgroundViewBtnSelect(long long tag) override { defaultMsgCenter(tag); }
  void receiveMsc(const plat::View& sender) { defaultMsgCenter(sender.tag()); }
  // Tag 1 pops the navigation controller (animated); other tags do nothing here.
  virtual void defaultMsgCenter(long long tag);
  void startAgainRequest(const std::shared_ptr<appfw::Routine>& routine) { routine_ = routine; }
  const std::shared_ptr<appfw::Routine>& routine() const { return routine_; }

  // Switches the navigation controller's interactive pop gesture, and the drag-back of an
  // MLNavigationController; nothing without a navigation controller.
  void setLeftPanPopCtrlEnabled(bool enabled);

  // A touch that reaches the screen's view ends editing there.
  void touchesBegan(const plat::TouchSet& touches, const plat::Event& event) override;

  // Light over the screen's blue bar while it shows, as its title is: the dark clock sank into the
  // bar once a sheet dimmed it.
  plat::StatusBarStyle preferredStatusBarStyle() const override;

  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }
  // The older per-orientation query: landscape on a tablet, portrait on a phone.
  static bool shouldAutorotateToInterfaceOrientation(plat::InterfaceOrientation orientation);

  // Window mode: the screen, in a navigation controller, inside a window of its own over a
  // translucent black root; animated, it rises from the window's bottom edge into `frame`.
  void showInWindowWithFrame(plat::Rect frame, bool animated);
  // Animated, the screen slides down out of sight first; then the window goes away.
  void dismissWithAnimated(bool animated);
  void setupWindow();
  void setupNavigationViewController();
  void teardown();

  const std::shared_ptr<JWBackgroundView>& navigationView() const { return navigationView_; }
  const std::shared_ptr<LoadDataView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<EmptyView>& emptyView() const { return emptyView_; }
  plat::Rect originalRect() const { return originalRect_; }
  const std::shared_ptr<plat::Window>& window() const { return window_; }
  const std::shared_ptr<BaseViewController>& rootViewController() const { return rootViewController_; }
  const std::shared_ptr<plat::NavigationController>& navitgationCtrl() const { return navitgationCtrl_; }
  std::optional<bool> isPreNavigationHide() const { return isPreNavigationHide_; }

  // The screen as its owners hold it; none once no owner is left (while it is destroyed, when
  // what its destructor runs asks for it): an observer or a weak capture of none is no observer.
  template <class T = BaseViewController>
  std::shared_ptr<T> self() {
    return std::dynamic_pointer_cast<T>(weak_from_this().lock());
  }

 protected:
  // Set by the left-or-right pane screen: its content width (0: the view's) and bar image.
  double viewWidth_ = 0;
  std::string navImageName_;

 private:
  std::shared_ptr<JWBackgroundView> navigationView_;
  std::shared_ptr<LoadDataView> loadingView_;
  std::shared_ptr<EmptyView> emptyView_;
  std::shared_ptr<appfw::Routine> routine_;
  plat::Rect originalRect_;
  std::shared_ptr<plat::Window> window_;
  std::shared_ptr<BaseViewController> rootViewController_;
  std::shared_ptr<plat::NavigationController> navitgationCtrl_;
  std::optional<bool> isPreNavigationHide_;
};
