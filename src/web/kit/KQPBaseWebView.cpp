#include "web/kit/KQPBaseWebView.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "web/kit/KQPScriptObject.h"
#include "web/kit/KQPWebSetting.h"

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<plat::Object>> objects;
};

Registry& registry() {
  static Registry r;
  plat::ResetRegistry::addOnce<&KQPBaseWebView::resetClassContexts>();
  return r;
}

}  // namespace

std::shared_ptr<KQPBaseWebView> KQPBaseWebView::webView(plat::Rect frame) {
  std::shared_ptr<KQPBaseWebView> webView(new KQPBaseWebView(frame));
  KQPWebSetting setting;
  webView->onWebViewSettingInitial(setting);
  KQPWebViewUtils(webView, true).applyDefaultWebSetting(setting);
  webView->applyInjection();
  return webView;
}

void KQPBaseWebView::registerClassContext(const std::string& name,
                                          const std::shared_ptr<plat::Object>& object) {
  if (name.empty() || !object) return;
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.objects[name] = object;
}

void KQPBaseWebView::resetClassContexts() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.objects.clear();
}

void KQPBaseWebView::applyInjection() {
  std::map<std::string, std::shared_ptr<plat::Object>> objects;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    objects = r.objects;
  }
  for (const auto& [name, object] : objects)
    registerContext(object, name);
}

void KQPBaseWebView::evaluateJavaScript(const std::string& script,
                                        std::function<void(const std::string&, const plat::Error&)> handler) {
  const std::string result = stringByEvaluatingJavaScriptFromString(script);
  if (handler) handler(result, plat::Error());
}

void KQPBaseWebView::registerContext(const std::shared_ptr<plat::Object>& object, const std::string& key) {
  if (!object || key.empty()) return;
  std::weak_ptr<KQPBaseWebView> weak = std::static_pointer_cast<KQPBaseWebView>(shared_from_this());
  auto page = [weak]() -> KQPScriptObject::Page {
    auto self = weak.lock();
    return self ? KQPScriptObject::Page{self->request().url, {}} : KQPScriptObject::Page{};
  };
  scriptContext()->setGlobal(key, std::make_shared<KQPScriptObject>(object, page));
}
