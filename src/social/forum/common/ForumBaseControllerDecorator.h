#pragma once
// One link of a forum page's decorator chain: each decorator adds one concern to a page. Every
// chained call of the base passes the same call on to `nextDecorator` when there is one and does
// nothing otherwise; a concrete decorator overrides what it cares about, acts on `controller` and
// calls the base to pass the call on. The page is held weakly, the next link strongly, so a chain
// never keeps its page alive.

#include <memory>
#include <string>

#include "platform/base/Object.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class ForumBaseViewController;

class ForumBaseControllerDecorator : public plat::Object {
 public:
  // initWithController:nextDecorator:
  ForumBaseControllerDecorator(const std::shared_ptr<ForumBaseViewController>& controller,
                               std::shared_ptr<ForumBaseControllerDecorator> nextDecorator);
  std::string className() const override { return "ForumBaseControllerDecorator"; }

  std::shared_ptr<ForumBaseViewController> controller() const { return controller_.lock(); }
  const std::shared_ptr<ForumBaseControllerDecorator>& nextDecorator() const { return nextDecorator_; }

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
  virtual void scrollViewDidScroll(plat::ScrollView& scrollView);
  virtual void scrollViewDidEndDecelerating(plat::ScrollView& scrollView);
  virtual void scrollViewDidEndDragging(plat::ScrollView& scrollView, bool decelerate);
  virtual void scrollViewDidScrollToTop(plat::ScrollView& scrollView);
  virtual void leftHeaderButtonClick(const plat::ViewPtr& sender);
  virtual void rightHeaderButtonClick(const plat::ViewPtr& sender);

 private:
  std::weak_ptr<ForumBaseViewController> controller_;
  std::shared_ptr<ForumBaseControllerDecorator> nextDecorator_;
};
