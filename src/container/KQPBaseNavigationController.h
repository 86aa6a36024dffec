#pragma once
// The navigation controller the container puts around the launch page: the page on top decides
// rotation, and a delegate hears before and after every push and every single pop (popping to a
// controller or to the root, and replacing the stack, tell it nothing). Also the result-callback
// slot any view controller can carry.

#include <functional>
#include <memory>

#include "container/seam/KQPUIKit.h"
#include "platform/base/Value.h"

class KQPBaseNavigationController;

// Every method is optional.
class KQPBaseNavigationControllerDelegate {
 public:
  virtual ~KQPBaseNavigationControllerDelegate() = default;
  virtual void kqp_baseNavigationControllerWillPush(KQPBaseNavigationController&,
                                                    const std::shared_ptr<kqpui::ViewController>&) {}
  virtual void kqp_baseNavigationControllerWillPop(KQPBaseNavigationController&) {}
  virtual void kqp_baseNavigationControllerDidPush(KQPBaseNavigationController&,
                                                   const std::shared_ptr<kqpui::ViewController>&) {}
  virtual void kqp_baseNavigationControllerDidPop(KQPBaseNavigationController&) {}
};

class KQPBaseNavigationController : public kqpui::NavigationController {
 public:
  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;
  int preferredInterfaceOrientationForPresentation() const override;

  void pushViewController(const std::shared_ptr<kqpui::ViewController>& controller, bool animated) override;
  std::shared_ptr<kqpui::ViewController> popViewControllerAnimated(bool animated) override;

  std::shared_ptr<KQPBaseNavigationControllerDelegate> kqpBaseDelegate() const { return delegate_.lock(); }
  void setKqpBaseDelegate(std::weak_ptr<KQPBaseNavigationControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

 private:
  std::weak_ptr<KQPBaseNavigationControllerDelegate> delegate_;
};

// The result callback a page may carry; it lives as long as the controller.
using KQPGoPageCallBack = std::function<void(const plat::Value& result)>;
void kqp_setGoPageCallBack(const std::shared_ptr<kqpui::ViewController>& controller,
                           KQPGoPageCallBack callback);
KQPGoPageCallBack kqp_goPageCallBack(const kqpui::ViewController& controller);
