/*
 * Chooses a cache proxy by class id and hands it out with its request object, API and defaults
 * installed. An empty id gives the standard implementation, an id ending in ".js" the
 * script-backed creator, and any other id is looked up among the registered creators. Creators
 * live in one process-wide registry behind a mutex, so they must be registered before the first
 * request for their id. The list and detail variants build on the general one and then set the
 * mode.
 */
#include "datalayer/cacheproxy/VXRCacheProxyFactory.h"

#include <map>
#include <mutex>

#include "datalayer/cacheproxy/VXRCacheProxyImpl.h"
#include "datalayer/http/VXRHttpWrapper.h"
#include "platform/base/ResetRegistry.h"

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, VXRCacheProxyFactory::Creator> classes;
  VXRCacheProxyFactory::Creator jsClass;
};

Registry& registry() {
  static Registry shared;
  return shared;
}

}  // namespace

void VXRCacheProxyFactory::registerCacheProxyClass(Creator creator, const std::string& name) {
  auto& shared = registry();
  const std::lock_guard lock(shared.mutex);
  shared.classes[name] = std::move(creator);
  // Ensures that a registry reset also clears these creators.
  plat::ResetRegistry::addOnce<&VXRCacheProxyFactory::resetRegistry>();
}

VXRCacheProxyFactory::Creator VXRCacheProxyFactory::cacheProxyClassForId(const std::string& classId) {
  if (classId.empty()) return nullptr;
  auto& shared = registry();
  const std::lock_guard lock(shared.mutex);
  const auto it = shared.classes.find(classId);
  return it == shared.classes.end() ? nullptr : it->second;
}

void VXRCacheProxyFactory::setJsImplementClass(Creator creator) {
  auto& shared = registry();
  const std::lock_guard lock(shared.mutex);
  shared.jsClass = std::move(creator);
  plat::ResetRegistry::addOnce<&VXRCacheProxyFactory::resetRegistry>();
}

void VXRCacheProxyFactory::resetRegistry() {
  auto& shared = registry();
  const std::lock_guard lock(shared.mutex);
  shared.classes.clear();
  shared.jsClass = nullptr;
}

std::shared_ptr<VXRCacheProxy> VXRCacheProxyFactory::cacheProxyWithHttpWrapper(
    std::shared_ptr<VXRHttpWrapper> wrapper, const VXRApi& api, const std::string& classId) {
  std::shared_ptr<VXRCacheProxy> proxy;
  if (classId.empty()) {
    proxy = std::make_shared<VXRCacheProxyImpl>();
  } else if (classId.size() > 3 && classId.ends_with(".js")) {
    // The creator is copied under the lock and called after its release: the mutex is not
    // recursive, so a creator that used this factory would otherwise block itself.
    Creator jsClass;
    {
      auto& shared = registry();
      const std::lock_guard lock(shared.mutex);
      jsClass = shared.jsClass;
    }
    if (!jsClass) return nullptr;
    proxy = jsClass();
    if (!proxy) return nullptr;
    proxy->setParam(classId, "js_parser");
  } else if (const Creator creator = cacheProxyClassForId(classId)) {
    proxy = creator();
  }
  // An unknown id, or a creator that returned null, ends with the base proxy, whereas a script id
  // without a usable creator has already returned null.
  if (!proxy) proxy = std::make_shared<VXRCacheProxy>();
  proxy->setInitialDefine(std::move(wrapper), api);
  return proxy;
}

std::shared_ptr<VXRCacheProxy> VXRCacheProxyFactory::listCacheProxyWithHttpWrapper(
    std::shared_ptr<VXRHttpWrapper> wrapper, const VXRApi& api, const std::string& classId) {
  auto proxy = cacheProxyWithHttpWrapper(std::move(wrapper), api, classId);
  // Null is possible here for script ids, so callers must check the result.
  if (proxy) proxy->setCacheMode(VXRCacheProxy::kListMode);
  return proxy;
}

std::shared_ptr<VXRCacheProxy> VXRCacheProxyFactory::detailCacheProxyWithHttpWrapper(
    std::shared_ptr<VXRHttpWrapper> wrapper, const VXRApi& api, const std::string& classId) {
  auto proxy = cacheProxyWithHttpWrapper(std::move(wrapper), api, classId);
  if (proxy) proxy->setCacheMode(VXRCacheProxy::kDetailMode);
  return proxy;
}
