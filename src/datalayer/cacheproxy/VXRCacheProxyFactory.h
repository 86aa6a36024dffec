#pragma once
// Chooses and makes the cache proxy of a data-source definition. A definition names its proxy
// class by an identifier; only classes entered in this registry (and the installed script class
// for identifiers ending in ".js") can be made, so no name taken from data ever reaches anything
// else. An empty identifier gives VXRCacheProxyImpl, an unknown one the base VXRCacheProxy.

#include <functional>
#include <memory>
#include <string>

#include "datalayer/VXRApi.h"

class VXRCacheProxy;
class VXRHttpWrapper;

class VXRCacheProxyFactory {
 public:
  using Creator = std::function<std::shared_ptr<VXRCacheProxy>()>;

  static std::shared_ptr<VXRCacheProxy> cacheProxyWithHttpWrapper(std::shared_ptr<VXRHttpWrapper> wrapper,
                                                                  const VXRApi& api,
                                                                  const std::string& classId = {});
  // The same, in list mode (0) and in detail mode (1).
  static std::shared_ptr<VXRCacheProxy> listCacheProxyWithHttpWrapper(std::shared_ptr<VXRHttpWrapper> wrapper,
                                                                      const VXRApi& api,
                                                                      const std::string& classId = {});
  static std::shared_ptr<VXRCacheProxy> detailCacheProxyWithHttpWrapper(
      std::shared_ptr<VXRHttpWrapper> wrapper, const VXRApi& api, const std::string& classId = {});

  static void registerCacheProxyClass(Creator creator, const std::string& name);
  template <class T>
  static void registerCacheProxyClass(const std::string& name) {
    registerCacheProxyClass([] { return std::static_pointer_cast<VXRCacheProxy>(std::make_shared<T>()); },
                            name);
  }
  // The registered maker; nothing for an empty or unknown identifier.
  static Creator cacheProxyClassForId(const std::string& classId);
  // The maker for ".js" identifiers; it is given the identifier under "js_parser".
  static void setJsImplementClass(Creator creator);
  // Forgets the registry and the script class. For tests.
  static void resetRegistry();
};
