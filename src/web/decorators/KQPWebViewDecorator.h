#pragma once
// The decorator family of the web page component's controller (KQPPureWebViewController): its
// base decorator and the controller base that family's decorators work with.

#include <map>
#include <memory>
#include <string>

#include "web/decorators/KQPDecoratedWebController.h"
#include "web/decorators/KQPMenuItem.h"
#include "web/decorators/WebDecoratorBase.h"

class KQPWebViewDecorator;

class KQPPureWebViewControllerBase : public KQPDecoratedWebController {
 public:
  std::string className() const override { return "KQPPureWebViewControllerBase"; }
  // The registered menu items of this page, by identity.
  virtual const std::map<std::string, KQPMenuItemPtr>& menuItems() const { return menuItems_; }
  void setMenuItems(std::map<std::string, KQPMenuItemPtr> items) { menuItems_ = std::move(items); }

  const std::shared_ptr<KQPWebViewDecorator>& decoratorController() const { return decoratorController_; }
  void setDecoratorController(std::shared_ptr<KQPWebViewDecorator> head) {
    decoratorController_ = std::move(head);
  }

 private:
  std::map<std::string, KQPMenuItemPtr> menuItems_;
  std::shared_ptr<KQPWebViewDecorator> decoratorController_;
};

class KQPWebViewDecorator : public WebDecoratorBase<KQPWebViewDecorator, KQPPureWebViewControllerBase> {
 public:
  std::string className() const override { return "KQPWebViewDecorator"; }
};
