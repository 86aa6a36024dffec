#pragma once
// One link of a screen's decorator chain: it owns the next link and refers to its screen weakly.
// The base passes every call on unchanged; a decorator overrides what it reacts to (and calls the
// base to keep the chain going).

#include <memory>

#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class JWBaseControllerDecorator {
 public:
  JWBaseControllerDecorator(const std::shared_ptr<plat::ViewController>& controller,
                            std::unique_ptr<JWBaseControllerDecorator> nextDecorator);
  virtual ~JWBaseControllerDecorator() = default;

  std::shared_ptr<plat::ViewController> controller() const { return controller_.lock(); }
  JWBaseControllerDecorator* nextDecorator() const { return next_.get(); }

  virtual void viewDidLoad();
  virtual void viewWillAppear(bool animated);
  virtual void viewWillDisappear(bool animated);
  virtual void viewDidAppear(bool animated);
  virtual void viewDidDisappear(bool animated);
  virtual void didReceiveMemoryWarning();
  virtual void initData();
  virtual void initNavigationHeader();
  virtual void initContentView();
  virtual void initServiceData();
  virtual void loadData();
  virtual void loadMoreData();
  virtual void scrollViewWillBeginDragging(plat::ScrollView& scrollView);
  virtual void leftHeaderButtonClick(plat::Control& sender);
  virtual void scrollViewDidScroll(plat::ScrollView& scrollView);
  virtual void scrollViewDidEndDecelerating(plat::ScrollView& scrollView);
  virtual void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool willDecelerate);
  virtual void scrollViewDidScrollToTop(plat::ScrollView& scrollView);
  virtual void rightHeaderButtonClick(plat::Control& sender);

 private:
  std::weak_ptr<plat::ViewController> controller_;
  std::unique_ptr<JWBaseControllerDecorator> next_;
};
