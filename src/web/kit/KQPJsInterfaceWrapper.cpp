/*
 * Turns a native module into a table the page can call by short name, then routes each call to the
 * module. The factory fills the table from the selectors of the module's protocols; invokeMethod
 * looks the page's name up, checks that the module still lives and answers to the selector, and
 * performs it. The table and the order list change together in the two add methods.
 */
#include "web/kit/KQPJsInterfaceWrapper.h"

#include "foundation/ZXULog.h"
#include "platform/base/SelectorTable.h"
#include "web/kit/KQPJSExport.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPWebKitHelper.h"

std::shared_ptr<KQPJsInterfaceWrapper> KQPJsInterfaceWrapper::jsInterfaceWrapperWithTarget(
    const std::shared_ptr<plat::Object>& target) {
  auto module = std::dynamic_pointer_cast<KQPJSExport>(target);
  if (!module) {
    ZXU_LOG_ERROR("注入的JSBridge实现对象必须直接实现KQPJSExport协议");
    return nullptr;
  }
  auto wrapper = std::make_shared<KQPJsInterfaceWrapper>();
  for (const auto* protocol : KQPWebKitHelper::kqpw_protocols(*module))
    for (const auto& real : KQPWebKitHelper::methodsList(*protocol, true, true))
      wrapper->addRealMethod(real);
  wrapper->target_ = module;
  return wrapper;
}

plat::Value KQPJsInterfaceWrapper::invokeMethod(const std::string& originMethod,
                                                const std::shared_ptr<KQPNativeContext>& context,
                                                const plat::Value& param) {
  const auto empty = plat::Value::dictionary();
  if (originMethod.empty() || !context) return empty;
  const auto found = methodDictionary_.find(originMethod);
  if (found == methodDictionary_.end()) return empty;
  const std::string& real = found->second.realMethod();
  // The strong reference taken here keeps the module alive until performSelector returns.
  const auto module = target_.lock();
  if (!module) return empty;
  if (!canResponseMethod(real)) {
    ZXU_LOG_ERROR("【{}】无法响应js调用方法【{}】", module->className(), real);
    return empty;
  }
  // The context travels as a Value; a module gets it back with caller.as<KQPNativeContext>().
  return module->performSelector(real, plat::Value(context), param);
}

bool KQPJsInterfaceWrapper::canResponseMethod(const std::string& realMethod) const {
  const auto module = target_.lock();
  return module && module->respondsToSelector(realMethod);
}

void KQPJsInterfaceWrapper::addMethod(const std::string& originMethod) {
  if (originMethod.empty() || methodDictionary_.count(originMethod)) return;
  methodDictionary_.emplace(originMethod, KQPJsMethod::methodWithOriginMethod(originMethod));
  order_.push_back(originMethod);
}

void KQPJsInterfaceWrapper::addRealMethod(const std::string& realMethod) {
  const auto method = KQPJsMethod::methodWithRealMethod(realMethod);
  // A selector that is just ":param:" has an empty origin name and is skipped. "goPage" and
  // "goPage:param:" share the origin "goPage", so whichever comes second is left out of both
  // containers.
  if (method.originMethod().empty() || methodDictionary_.count(method.originMethod())) return;
  methodDictionary_.emplace(method.originMethod(), method);
  order_.push_back(method.originMethod());
}

std::vector<std::string> KQPJsInterfaceWrapper::originMethods() const {
  return order_;
}
