#pragma once
// The base of the forum pages: the page's life-cycle and scroll events go to the head of its
// decorator chain (`decoratorController`, held strongly).
//
// Loading the view: the platform's loading, then initContentView, initNavigationHeader, the
// chain's viewDidLoad, and initServiceData (the first requests). The base steps forward to the
// chain; viewWillDisappear:, viewDidAppear: and viewDidDisappear: reach the chain after the
// platform. viewWillAppear: and memory warnings are not forwarded.

#include <memory>
#include <string>

#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "social/forum/common/ForumBaseControllerDecorator.h"

class ForumBaseViewController : public plat::ViewController, public plat::ScrollViewDelegate {
 public:
  std::string className() const override { return "ForumBaseViewController"; }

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

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didMoveToParentViewController(plat::ViewController* parent) override;
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  bool shouldAutorotate() const override { return false; }

  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate) override;
  void scrollViewDidScrollToTop(plat::ScrollView& scrollView) override;

 private:
  std::shared_ptr<ForumBaseControllerDecorator> decoratorController_;
};
