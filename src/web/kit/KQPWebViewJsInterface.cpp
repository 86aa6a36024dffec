/*
 * Adds a plain native view to a parent view when a page calls in, at the frame the page gives. The
 * selector table maps both protocol names to methods here, and the second method forwards to the
 * first. The parent is only weakly held, so a call never keeps it alive.
 */
#include "web/kit/KQPWebViewJsInterface.h"

#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/View.h"
#include "web/kit/KQPNativeContext.h"

const KQPJSProtocol KQPWebViewJsBridge{
    "KQPWebViewJsBridge", {"openFrame:param:", "openWebFrame:param:"}, {}, {}};

const plat::SelectorTable& KQPWebViewJsInterface::classSelectors() {
  static const auto table = plat::SelectorTable::of<KQPWebViewJsInterface>(
      nullptr, {
                   {"openFrame:param:", &KQPWebViewJsInterface::openFrame},
                   {"openWebFrame:param:", &KQPWebViewJsInterface::openWebFrame},
               });
  return table;
}

// The answer is sent once the work is queued, so success does not mean that the view is already on
// screen. A caller that is not a KQPNativeContext gets an empty value and nothing is queued.
plat::Value KQPWebViewJsInterface::openFrame(const plat::Value& caller, const plat::Value& param) {
  const auto context = caller.as<KQPNativeContext>();
  if (!context) return {};
  const plat::Rect frame{
      {static_cast<float>(param["x"].doubleValue()), static_cast<float>(param["y"].doubleValue())},
      {static_cast<float>(param["width"].doubleValue()), static_cast<float>(param["height"].doubleValue())}};
  std::weak_ptr<plat::View> weak = parentView_;
  // Views belong to the main thread.
  plat::DispatchQueue::main()->async([weak, frame] {
    if (auto parent = weak.lock()) parent->addSubview(std::make_shared<plat::View>(frame));
  });
  return context->handleSuccessResult(plat::Value::dictionary());
}

plat::Value KQPWebViewJsInterface::openWebFrame(const plat::Value& context, const plat::Value& param) {
  // The "url" parameter is read by nothing.
  return openFrame(context, param);
}
