/*
 * Lets a page drive the native page container: it opens a page by its address, looks a component
 * up by id, or pops the page that made the call. Each call first needs a KQPNativeContext as its
 * caller and answers through it. Navigation is queued on the main queue with a weak controller,
 * while the component lookup runs directly in the call.
 */
#include "web/kit/KQPWendelJsBridge.h"

#include "container/KQPWendel.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPWebKitHelper.h"

const KQPJSProtocol KQPWendelJsInterface{
    "KQPWendelJsInterface", {"goPage:param:", "existComponent:param:", "finishCurrentPage:param:"}, {}, {}};

const plat::SelectorTable& KQPWendelJsBridge::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPWendelJsBridge>(
      nullptr, {
                   {"goPage:param:", &KQPWendelJsBridge::goPage},
                   {"existComponent:param:", &KQPWendelJsBridge::existComponent},
                   {"finishCurrentPage:param:", &KQPWendelJsBridge::finishCurrentPage},
               });
  return table;
}

// Two checks come before any work: the parameters must be a filled dictionary, and "page" must
// hold non-empty text. The success answer is returned without waiting for the queued navigation,
// so it says nothing about whether the page opened.
plat::Value KQPWendelJsBridge::goPage(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  if (!param.isDictionary() || param.empty())
    return context->handleFailWithMessage("invalid params", "invalid params:page");
  const auto page = KQPWebKitHelper::nonEmptyText(param, "page");
  if (!page) return context->handleFailWithMessage("must provide non emptry param", "invalid params:page");
  if (auto controller = context->viewController()) {
    std::weak_ptr<plat::ViewController> weak = controller;
    // The address is copied into the block because the block can run after this call has returned.
    // If the calling controller is gone by then, the request is dropped.
    plat::DispatchQueue::main()->async([weak, url = *page] {
      auto source = weak.lock();
      if (!source) return;
      KQPWendel::instance()->goPage(
          plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(source)}}), url);
    });
  }
  return context->handleSuccessResult(plat::Value::dictionary());
}

// An unknown component is still a successful call, answered with "exist" false; only a missing or
// empty "comId" fails.
plat::Value KQPWendelJsBridge::existComponent(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  if (!param.isDictionary() || param.empty())
    return context->handleFailWithMessage("invalid params", "invalid params:comId");
  const auto comId = KQPWebKitHelper::nonEmptyText(param, "comId");
  if (!comId) return context->handleFailWithMessage("must provide non emptry param", "invalid params:comId");
  const bool exist = KQPWendel::instance()->getComponent(*comId) != nullptr;
  return context->handleSuccessResult(plat::Value::dictionary({{"exist", exist}}));
}

// Pops the top of the navigation stack the calling page sits in; without a navigation controller
// nothing happens.
plat::Value KQPWendelJsBridge::finishCurrentPage(const plat::Value& caller, const plat::Value&) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  if (auto controller = context->viewController()) {
    std::weak_ptr<plat::ViewController> weak = controller;
    plat::DispatchQueue::main()->async([weak] {
      auto page = weak.lock();
      if (auto navigation = page ? page->navigationController() : nullptr)
        navigation->popViewController(true);
    });
  }
  return context->handleSuccessResult(plat::Value::dictionary());
}
