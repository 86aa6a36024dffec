/*
 * Shows a page's message as a banner over the controller that belongs to the call. toast checks
 * the message on the calling thread, queues the banner on the main queue and answers without
 * waiting, so success means the message was accepted, not that the banner appeared.
 */
#include "web/kit/KQPSysModule.h"

#include <chrono>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/BannerNotification.h"
#include "platform/ui/ViewController.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPWebKitHelper.h"

const KQPJSProtocol KQPSysModuleJsInterface{"KQPSysModuleJsInterface", {"toast:param:"}, {}, {}};

const plat::SelectorTable& KQPSysModule::classSelectors() {
  static const auto table =
      plat::SelectorTable::of<KQPSysModule>(nullptr, {{"toast:param:", &KQPSysModule::toast}});
  return table;
}

plat::Value KQPSysModule::toast(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const auto message = KQPWebKitHelper::nonEmptyText(param, "message");
  if (!message) return context->handleFailWithMessage("invild param", "must provide param:message");
  // Held weakly so the queued block does not keep a closed controller alive; if it is gone by
  // then, no banner is shown.
  std::weak_ptr<plat::ViewController> weak = context->viewController();
  plat::DispatchQueue::main()->async([weak, text = *message] {
    if (auto controller = weak.lock())
      plat::BannerNotification::show(
          *controller, plat::Color::rgba(0, 0.6, 1, 1), text,
          std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(kBannerSeconds)));
  });
  return context->handleSuccessResult(plat::Value::dictionary());
}
