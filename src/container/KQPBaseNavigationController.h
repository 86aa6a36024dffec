#pragma once
// The navigation controller the container puts around the launch page: the page on top decides
// rotation, and a delegate hears before and after every push and every single pop (popping to a
// controller or to the root, and replacing the stack, tell it nothing). Also the result-callback
// slot any view controller can carry.

#include <functional>
#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/NavigationController.h"

class KQPBaseNavigationController;

// Every method is optional.
class KQPBaseNavigationControllerDelegate {
 public:
  virtual ~KQPBaseNavigationControllerDelegate() = default;
  virtual void kqp_baseNavigationControllerWillPush(KQPBaseNavigationController&,
                                                    const plat::ViewControllerPtr&) {}
  virtual void kqp_baseNavigationControllerWillPop(KQPBaseNavigationController&) {}
  virtual void kqp_baseNavigationControllerDidPush(KQPBaseNavigationController&,
                                                   const plat::ViewControllerPtr&) {}
  virtual void kqp_baseNavigationControllerDidPop(KQPBaseNavigationController&) {}
};

class KQPBaseNavigationController : public plat::NavigationController {
 public:
  using plat::NavigationController::NavigationController;
  std::string className() const override { return "KQPBaseNavigationController"; }

  // The top page's answers; the platform's while the stack is empty.
  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;
  plat::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

  void pushViewController(plat::ViewControllerPtr controller, bool animated) override;
  // The popped controller (null when only the root is left); the delegate hears of it either way.
  plat::ViewControllerPtr popViewController(bool animated) override;

  std::shared_ptr<KQPBaseNavigationControllerDelegate> kqpBaseDelegate() const { return delegate_.lock(); }
  void setKqpBaseDelegate(std::weak_ptr<KQPBaseNavigationControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

 private:
  std::weak_ptr<KQPBaseNavigationControllerDelegate> delegate_;
};

// The result callback a page may carry; it lives as long as the controller.
using KQPGoPageCallBack = std::function<void(const plat::Value& result)>;
void kqp_setGoPageCallBack(const plat::ViewControllerPtr& controller, KQPGoPageCallBack callback);
KQPGoPageCallBack kqp_goPageCallBack(const plat::ViewController& controller);
