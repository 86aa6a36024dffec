/*
 * Routes page script calls to native modules. A script object maps a method name and its arguments
 * to a bridge method; for invocations the bridge finds the module by entry name, wraps it, builds
 * a call context and runs the method inside a guard. Synchronous calls do this within the page's
 * own call, asynchronous ones in a block on a concurrent queue. Since both can overlap, one mutex
 * covers the module table, the context objects and the cached script object; it is held for
 * lookups and writes, not while a module method runs. Events go to the container's event centre
 * and then its dispatcher.
 */
#include "web/kit/KQPDefJsBridge.h"

#include "foundation/ZXULog.h"
#include "foundation/categories/ZXUStringHelper.h"
#include "platform/web/ScriptContext.h"
#include "web/kit/KQPJsEntryBuilder.h"
#include "web/kit/KQPJsEventCenter.h"
#include "web/kit/KQPJsInterfaceWrapper.h"
#include "web/kit/KQPNativeContext.h"
#include "web/kit/KQPSysModule.h"
#include "web/kit/KQPWebKitHelper.h"

namespace {

// "iOSInterface" as the page sees it: every argument as text.
class BridgeScriptObject : public plat::ScriptExport {
 public:
  // The bridge keeps this object in a shared pointer, so a strong pointer back would form a cycle
  // and neither would ever be freed.
  explicit BridgeScriptObject(std::weak_ptr<KQPDefJsBridge> bridge) : bridge_(std::move(bridge)) {}

  // These names must match the comparisons in callScriptMethod: a name listed here without a
  // branch there would answer an empty value and do nothing.
  std::vector<std::string> scriptMethodNames() const override {
    return {"invokeMethod",       "invokeMethodAsync", "triggerEvent", "registerListener",
            "unRegisterListener", "printLog",          "require"};
  }
  Arguments argumentMode() const override { return Arguments::Text; }

  plat::Value callScriptMethod(plat::ScriptContext&, const std::string& method,
                               const std::vector<plat::Value>& arguments) override {
    // The lock keeps the bridge alive for the length of the call; once the bridge is gone, a page
    // call answers an empty value.
    const auto bridge = bridge_.lock();
    if (!bridge) return {};
    // A missing argument and one that is not text both become nullopt, which stays distinct from
    // an empty string. With two arguments given, arg(2) is nullopt and the bridge method decides
    // what that means.
    auto arg = [&](std::size_t i) -> std::optional<std::string> {
      if (i >= arguments.size() || !arguments[i].isString()) return std::nullopt;
      return *arguments[i].asString();
    };
    // An absent answer reaches the page as an empty value, not as the text "" or "{}".
    auto text = [](const std::optional<std::string>& answer) {
      return answer ? plat::Value(*answer) : plat::Value();
    };
    if (method == "invokeMethod") return text(bridge->invokeMethod(arg(0), arg(1), arg(2)));
    if (method == "invokeMethodAsync") return text(bridge->invokeMethodAsync(arg(0), arg(1), arg(2), arg(3)));
    // The calls without an answer fall through the remaining comparisons, which cannot match the
    // same name, and end at the empty value below.
    if (method == "triggerEvent") bridge->triggerEvent(arg(0), arg(1));
    if (method == "registerListener") bridge->registerListener(arg(0), arg(1));
    if (method == "unRegisterListener") bridge->unRegisterListener(arg(0), arg(1));
    if (method == "printLog") bridge->printLog(arg(0));
    if (method == "require") return text(bridge->require(arg(0)));
    return {};
  }

 private:
  std::weak_ptr<KQPDefJsBridge> bridge_;
};

bool isEmpty(const std::optional<std::string>& text) {
  return !text || zxu_stringIsEmpty(*text);
}

// Runs module code; what it throws is logged (module and method, never the parameter).
plat::Value guarded(const std::shared_ptr<KQPJsInterfaceWrapper>& wrapper, const std::string& entry,
                    const std::string& method, const std::shared_ptr<KQPNativeContext>& context,
                    const plat::Value& param, bool* failed) {
  // The flag is written only on failure, so callers must start it at false. It is what separates a
  // method that threw from one that returned an empty value, since both yield the same result
  // here.
  try {
    return wrapper->invokeMethod(method, context, param);
  } catch (const std::exception& e) {
    ZXU_LOG_ERROR("module {} method {} failed: {}", entry, method, e.what());
  } catch (...) {
    ZXU_LOG_ERROR("module {} method {} failed", entry, method);
  }
  *failed = true;
  return {};
}

}  // namespace

// The constructor is private, hence the plain new; the object must be owned by a shared_ptr before
// scriptObject or invokeMethodAsync asks for weak_from_this. The container is kept weakly, so the
// bridge does not extend its life, while the access control is owned jointly.
std::shared_ptr<KQPDefJsBridge> KQPDefJsBridge::bridgeWithContainer(
    const std::shared_ptr<KQPWebViewContainerProtocol>& container,
    std::shared_ptr<KQPJSAccessControlProtocol> accessControl) {
  std::shared_ptr<KQPDefJsBridge> bridge(new KQPDefJsBridge());
  bridge->webContainer_ = container;
  bridge->accessControl_ = std::move(accessControl);
  bridge->asyncTaskQueue_ = plat::DispatchQueue::concurrent(kAsyncQueueLabel);
  bridge->injectToJs(std::make_shared<KQPSysModule>(), KQPSysModule::kName);
  return bridge;
}

// Made on first request, because weak_from_this yields an empty pointer while the bridge is still
// being constructed. The mutex ensures that two callers at once get the same object.
std::shared_ptr<plat::ScriptExport> KQPDefJsBridge::scriptObject() {
  std::lock_guard lock(mutex_);
  if (!scriptObject_) scriptObject_ = std::make_shared<BridgeScriptObject>(weak_from_this());
  return scriptObject_;
}

// The container's web view wins; the bridge's own one is used when the container is gone or has no
// web view. The result may still be null, so callers check it.
std::shared_ptr<KQPWebViewProtocol> KQPDefJsBridge::currentWebView() const {
  if (auto container = webContainer_.lock()) {
    if (auto webView = container->getWebview()) return webView;
  }
  return ownWebView_.lock();
}

std::shared_ptr<plat::ViewController> KQPDefJsBridge::currentViewController() const {
  auto container = webContainer_.lock();
  return container ? container->getWebviewController() : nullptr;
}

// Returns a shared pointer taken under the lock, so the module outlives the call even if another
// thread replaces its entry meanwhile. A non-null result also proves that the entry holds a
// non-empty name, and callers rely on this when they dereference it.
std::shared_ptr<plat::Object> KQPDefJsBridge::moduleForEntry(const std::optional<std::string>& entry) const {
  if (isEmpty(entry)) return nullptr;
  std::lock_guard lock(mutex_);
  const auto found = jsBridges_.find(*entry);
  return found == jsBridges_.end() ? nullptr : found->second;
}

std::shared_ptr<plat::ScriptContext> KQPDefJsBridge::callingDocument() const {
  const auto webView = currentWebView();
  return webView ? webView->currentJSContent() : nullptr;
}

// The controller, web view and context objects are read when the context is made, which for an
// asynchronous call is when its block runs; the document is the one the caller passes in. Do not
// call this with mutex_ held: contextObjects locks it again, and a std::mutex is not recursive.
std::shared_ptr<KQPNativeContext> KQPDefJsBridge::makeContext(
    std::optional<std::string> callbackID, const std::weak_ptr<plat::ScriptContext>& document) const {
  auto context = KQPNativeContext::nativeContextForDocument(currentViewController(), std::move(callbackID),
                                                            currentWebView(), document);
  context->setContextObjects(contextObjects());
  return context;
}

// Absent, empty and malformed text all give an empty value, so a module cannot tell them apart:
// "{\"a\":1}" arrives as a dictionary, "{\"a\":" as nothing.
plat::Value KQPDefJsBridge::parseParam(const std::optional<std::string>& param) {
  if (!param || param->empty()) return {};
  plat::Error error;
  plat::Value parsed = plat::Value::fromJSON(*param, &error);
  return error.domain.empty() ? parsed : plat::Value();
}

// Without an access control every call passes. Otherwise it decides from both names and the web
// view's cached URL, which is an empty string when there is no web view.
bool KQPDefJsBridge::allowed(const std::string& entry, const std::string& method) const {
  if (!accessControl_) return true;
  const auto webView = currentWebView();
  return accessControl_->allowAccessWithEntry(entry, method,
                                              webView ? webView->getCachedUrl() : std::string());
}

std::optional<std::string> KQPDefJsBridge::invokeMethod(const std::optional<std::string>& entry,
                                                        const std::optional<std::string>& method,
                                                        const std::optional<std::string>& param) {
  const auto module = moduleForEntry(entry);
  if (!module || isEmpty(method)) return kEmptyAnswer;
  if (!allowed(*entry, *method)) return kAccessDenyAnswer;
  const auto wrapper = KQPJsInterfaceWrapper::jsInterfaceWrapperWithTarget(module);
  if (!wrapper) return kEmptyAnswer;
  // Held weakly, so a module that keeps the context does not keep the page's document alive
  // through this pointer. Without a shown document it stays empty.
  std::weak_ptr<plat::ScriptContext> document;
  if (auto shown = callingDocument()) document = shown;
  // No callback id is given: the answer of a synchronous call is its return value.
  const auto context = makeContext(std::nullopt, document);
  bool failed = false;
  const plat::Value result = guarded(wrapper, *entry, *method, context, parseParam(param), &failed);
  // Only a throw ends here; a method that returned an empty value still goes on to the JSON step.
  if (failed) return kEmptyAnswer;
  return KQPWebKitHelper::jsonRepresentationWithObjec(result, 1);
}

std::optional<std::string> KQPDefJsBridge::invokeMethodAsync(const std::optional<std::string>& entry,
                                                             const std::optional<std::string>& method,
                                                             const std::optional<std::string>& param,
                                                             const std::optional<std::string>& callback) {
  // Absent names are passed to the access control as empty strings. A refusal is answered
  // directly, and nothing is queued.
  if (!allowed(entry.value_or(""), method.value_or(""))) return kAccessDenyAnswer;
  std::weak_ptr<KQPDefJsBridge> weak = weak_from_this();
  // The page that calls is the one its answers go to, known now, on the page's thread.
  std::weak_ptr<plat::ScriptContext> asking;
  if (auto document = callingDocument()) asking = document;
  // The block owns copies of its arguments, since the caller's references end with this call. It
  // holds the bridge weakly, so waiting work does not prolong its life; if the bridge has gone by
  // then, the call is dropped without an answer.
  asyncTaskQueue_->async([weak, entry, method, param, callback, asking] {
    const auto self = weak.lock();
    if (!self) return;
    // The module is looked up when the block runs, so one injected or replaced after the page's
    // call is the one used. An unknown module, an empty method or a missing wrapper ends the block
    // silently.
    const auto module = self->moduleForEntry(entry);
    if (!module || isEmpty(method)) return;
    const auto wrapper = KQPJsInterfaceWrapper::jsInterfaceWrapperWithTarget(module);
    if (!wrapper) return;
    const auto context = self->makeContext(callback, asking);
    // Set before the module method runs, so that the method already sees the asynchronous state.
    context->setIsAsync(true);
    bool failed = false;
    const plat::Value result = guarded(wrapper, *entry, *method, context, parseParam(param), &failed);
    // The return value is otherwise discarded, as modules answer through the context. The
    // exception is a dictionary with the key "access_deny", such as {"access_deny":1}, which is
    // passed to the callback as a failure; without this the page would hear nothing of the
    // refusal.
    if (!failed && result.isDictionary() && result.contains("access_deny")) context->fail(result, false);
  });
  // This tells the page only that the call was queued, not that the module exists or succeeded.
  return kEmptyAnswer;
}

void KQPDefJsBridge::triggerEvent(const std::optional<std::string>& name,
                                  const std::optional<std::string>& param) {
  const plat::Value parsed = parseParam(param);
  const auto container = webContainer_.lock();
  if (!container) return;
  // The centre also receives an absent name, which it logs and ignores; the dispatcher takes a
  // plain string, so it is reached only with a name.
  if (auto centre = container->getEventCenter()) centre->triggerEvent(name, parsed);
  if (auto dispatcher = container->getDispatcher(); dispatcher && name)
    dispatcher->triggerEvent(*name, parsed);
}

void KQPDefJsBridge::registerListener(const std::optional<std::string>& name,
                                      const std::optional<std::string>& callback) {
  const auto container = webContainer_.lock();
  // Without a container or an event centre the registration is dropped, and the page is not told.
  if (auto centre = container ? container->getEventCenter() : nullptr)
    centre->registerListener(name, callback);
}

void KQPDefJsBridge::unRegisterListener(const std::optional<std::string>& name,
                                        const std::optional<std::string>& callback) {
  const auto container = webContainer_.lock();
  if (auto centre = container ? container->getEventCenter() : nullptr)
    centre->unRegisterListener(name, callback);
}

void KQPDefJsBridge::printLog(const std::optional<std::string>& message) {
  ZXU_LOG_DEBUG("webview print log:{}", message.value_or(""));
}

std::optional<std::string> KQPDefJsBridge::require(const std::optional<std::string>& entry) {
  const auto module = moduleForEntry(entry);
  const auto wrapper = module ? KQPJsInterfaceWrapper::jsInterfaceWrapperWithTarget(module) : nullptr;
  // An unknown module gives an empty script, whereas a module without methods makes the builder
  // answer nullopt, which the page receives as an empty value.
  if (!wrapper) return std::string();
  return KQPJsEntryBuilder::builderWithEntryName(*entry, wrapper->originMethods()).build();
}

// Injecting under a key already in use replaces the former module; a null object or empty key
// changes nothing, so null cannot be used to remove one.
void KQPDefJsBridge::injectToJs(const std::shared_ptr<plat::Object>& object, const std::string& key) {
  if (!object || key.empty()) return;
  std::lock_guard lock(mutex_);
  jsBridges_[key] = object;
}

void KQPDefJsBridge::injectToJs(const std::map<std::string, std::shared_ptr<plat::Object>>& objects) {
  // One lock spans the whole batch, so no lookup sees it half applied. Invalid pairs are skipped
  // one by one and the rest are still stored.
  std::lock_guard lock(mutex_);
  for (const auto& [key, object] : objects)
    if (object && !key.empty()) jsBridges_[key] = object;
}

void KQPDefJsBridge::injectContextObject(const plat::Value& object, const std::string& key) {
  if (object.isNull() || key.empty()) return;
  std::lock_guard lock(mutex_);
  contextObjects_.set(key, object);
}

std::shared_ptr<KQPJsInterfaceWrapper> KQPDefJsBridge::jsInterfaceWrapperWithKey(const std::string& key) {
  const auto module = moduleForEntry(key);
  return module ? KQPJsInterfaceWrapper::jsInterfaceWrapperWithTarget(module) : nullptr;
}

// Hands out a copy of the table, which can be walked without the lock; the modules in it are
// shared, not cloned.
std::map<std::string, std::shared_ptr<plat::Object>> KQPDefJsBridge::jsBridges() const {
  std::lock_guard lock(mutex_);
  return jsBridges_;
}

plat::Value KQPDefJsBridge::contextObjects() const {
  std::lock_guard lock(mutex_);
  return contextObjects_;
}
