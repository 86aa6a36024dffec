#pragma once
// The local level the cache manager uses.

#include "foundation/ZXULocalCache.h"

class ZXUFileCache : public ZXULocalCache {
 public:
  static std::shared_ptr<ZXUFileCache> create(const std::optional<std::string>& nameSpace = std::nullopt,
                                              const std::optional<std::string>& rootPath = std::nullopt) {
    return make<ZXUFileCache>(nameSpace, rootPath);
  }
  using ZXULocalCache::ZXULocalCache;
  std::string className() const override { return "ZXUFileCache"; }
};
