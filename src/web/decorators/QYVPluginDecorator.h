#pragma once
// The decorator family of the plug-in web controller (QYVPluginWebController): its base
// decorator and the controller base that family's decorators work with.

#include <memory>
#include <string>

#include "web/decorators/KQPDecoratedWebController.h"
#include "web/decorators/WebDecoratorBase.h"

class QYVPluginDecorator;

class QYVPluginWebControllerBase : public KQPDecoratedWebController {
 public:
  std::string className() const override { return "QYVPluginWebControllerBase"; }
  // The navigation bar the progress bar is placed above (the navigation controller's bar).
  virtual std::shared_ptr<plat::View> navigationBar() const;

  const std::shared_ptr<QYVPluginDecorator>& decoratorController() const { return decoratorController_; }
  void setDecoratorController(std::shared_ptr<QYVPluginDecorator> head) {
    decoratorController_ = std::move(head);
  }

 private:
  std::shared_ptr<QYVPluginDecorator> decoratorController_;
};

class QYVPluginDecorator : public WebDecoratorBase<QYVPluginDecorator, QYVPluginWebControllerBase> {
 public:
  std::string className() const override { return "QYVPluginDecorator"; }
};
