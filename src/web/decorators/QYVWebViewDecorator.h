#pragma once
// The decorator family of the plain web controller (QYVWebViewController): its base decorator
// and the controller base that family's decorators work with.

#include <memory>
#include <string>

#include "web/decorators/KQPDecoratedWebController.h"
#include "web/decorators/WebDecoratorBase.h"

class QYVWebViewDecorator;

class QYVWebViewControllerBase : public KQPDecoratedWebController {
 public:
  std::string className() const override { return "QYVWebViewControllerBase"; }
  // The navigation bar the progress bar is placed above (the navigation controller's bar).
  virtual std::shared_ptr<plat::View> navigationBar() const;

  const std::shared_ptr<QYVWebViewDecorator>& decoratorController() const { return decoratorController_; }
  void setDecoratorController(std::shared_ptr<QYVWebViewDecorator> head) {
    decoratorController_ = std::move(head);
  }

 private:
  std::shared_ptr<QYVWebViewDecorator> decoratorController_;
};

class QYVWebViewDecorator : public WebDecoratorBase<QYVWebViewDecorator, QYVWebViewControllerBase> {
 public:
  std::string className() const override { return "QYVWebViewDecorator"; }
};
