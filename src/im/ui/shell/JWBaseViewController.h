#pragma once
// The base of the IM screens. It fixes the order of the set-up hooks (create: initData; first
// view load: initContentView, initNavigationHeader, the decorators' viewDidLoad, the background
// colour, initServiceData), calls removeObjectsBeforeClose when the screen closes, and passes its
// life-cycle and scroll events to an optional chain of decorators.
//
//   auto screen = JWBaseViewController::create<MyScreen>(args...);   // runs initData

#include <memory>

#include "im/ui/shell/JWBaseControllerDecorator.h"
#include "im/ui/shell/JWBaseNavigationHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class JWBaseViewController : public plat::ViewController,
                             public JWCommonNavigationHeaderDelegate,
                             public plat::ScrollViewDelegate {
 public:
  template <class T = JWBaseViewController, class... Args>
  static std::shared_ptr<T> create(Args&&... args) {
    auto controller = std::make_shared<T>(std::forward<Args>(args)...);
    controller->initData();
    return controller;
  }

  std::string className() const override { return "JWBaseViewController"; }

  // The header, made and added to the view on first use.
  std::shared_ptr<JWBaseNavigationHeader> navigationHeader();
  JWBaseControllerDecorator* decoratorController() const { return decorator_.get(); }
  void setDecoratorController(std::unique_ptr<JWBaseControllerDecorator> decorator) {
    decorator_ = std::move(decorator);
  }

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didMoveToParentViewController(plat::ViewController* parent) override;

  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;
  void scrollViewDidScroll(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(plat::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidScrollToTop(plat::ScrollView& scrollView) override;

  virtual void initData();
  virtual void initNavigationHeader();
  virtual void initContentView();
  virtual void initServiceData();
  virtual void removeObjectsBeforeClose() {}

  // Leaves the screen: pops it, or dismisses it when it is alone in its navigation stack.
  void leftHeaderButtonClick(plat::Control& sender) override;
  void rightHeaderButtonClick(plat::Control& /*sender*/) override {}

  bool shouldAutorotate() const override { return false; }
  unsigned supportedInterfaceOrientations() const override { return plat::kOrientationPortrait; }
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override {
    return plat::InterfaceOrientation::Portrait;
  }

 private:
  std::shared_ptr<JWBaseNavigationHeader> header_;
  std::unique_ptr<JWBaseControllerDecorator> decorator_;
};
