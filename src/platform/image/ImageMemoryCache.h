#pragma once
// The image download cache's memory cache: decoded pictures by a text key, in memory only, safe
// from any thread. One shared instance; tests empty it.

#include <memory>
#include <string>

#include "platform/base/MemoryCache.h"
#include "platform/image/AnimatedImage.h"

namespace plat {

class ImageMemoryCache {
 public:
  static ImageMemoryCache& shared();

  std::shared_ptr<AnimatedImage> imageForKey(const std::string& key) const;
  void storeImage(const std::string& key, std::shared_ptr<AnimatedImage> image);
  void removeImage(const std::string& key) { cache_.removeObjectForKey(key); }
  void clear() { cache_.removeAllObjects(); }
  // Empties the shared cache (the reset of process-wide state).
  static void reset() { shared().clear(); }
  std::size_t count() const { return cache_.count(); }

 private:
  ImageMemoryCache() : cache_("image.memory") {}
  MemoryCache cache_;
};

}  // namespace plat
