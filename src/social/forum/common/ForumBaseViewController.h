#pragma once
// The base of the forum pages: a page without the system navigation bar, with its own 64-point
// header (`navigationHeader`, made on first use), whose life-cycle and scroll events go to the
// head of its decorator chain (`decoratorController`, held strongly).
//
// initData runs once, before the view is made (a page builds its chains there: the page must be
// held by a shared pointer by then, which a constructor cannot offer). Loading the view: the
// platform's loading, then initContentView, initNavigationHeader, the chain's viewDidLoad, the
// background colour "forum_base_view_background_color", and initServiceData (the first
// requests). The base steps forward to the chain; viewWillDisappear:, viewDidAppear: and
// viewDidDisappear: reach the chain after the platform. viewWillAppear: and memory warnings are
// not forwarded.

#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumBaseControllerDecorator.h"
#include "social/forum/common/ForumBaseNavigationHeader.h"

class ForumBaseViewController : public plat::ViewController,
                                public plat::ScrollViewDelegate,
                                public ForumCommonNavigationHeaderDelegate {
 public:
  static constexpr const char* kBackgroundColorKey = "forum_base_view_background_color";

  std::string className() const override { return "ForumBaseViewController"; }

  // The header at (0, 0, view width, 64) with the page as its delegate, in the page's view.
  std::shared_ptr<ForumBaseNavigationHeader> navigationHeader();

  const std::shared_ptr<ForumBaseControllerDecorator>& decoratorController() const {
    return decoratorController_;
  }
  void setDecoratorController(std::shared_ptr<ForumBaseControllerDecorator> decorator) {
    decoratorController_ = std::move(decorator);
  }

  virtual void initData();
  virtual void initNavigationHeader();
  virtual void initContentView();
  virtual void initServiceData();
  // Releases observers and timers before the page goes away; called when it leaves its parent.
  virtual void removeObjectsBeforeClose() {}

  // Leaves the page: pops it, or dismisses it when it is alone on its stack.
  void leftHeaderButtonClick(plat::Control& sender) override;
  void rightHeaderButtonClick(plat::Control& /*sender*/) override {}

  void loadView() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didMoveToParentViewController(plat::ViewController* parent) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) override;
  void scrollViewDidScrollToTop(plat::ScrollView& scrollView) override;

 private:
  std::shared_ptr<ForumBaseControllerDecorator> decoratorController_;
  std::shared_ptr<ForumBaseNavigationHeader> navigationHeader_;
  bool dataInitialised_ = false;
};
