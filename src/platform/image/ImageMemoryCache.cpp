#include "platform/image/ImageMemoryCache.h"

#include "platform/base/Object.h"
#include "platform/base/ResetRegistry.h"

namespace plat {

namespace {

// The memory cache holds objects; a decoded picture is a value, carried in this holder.
class CachedPicture : public Object {
 public:
  explicit CachedPicture(std::shared_ptr<AnimatedImage> picture) : picture(std::move(picture)) {}
  const std::shared_ptr<AnimatedImage> picture;
};

}  // namespace

ImageMemoryCache& ImageMemoryCache::shared() {
  static ImageMemoryCache cache;
  ResetRegistry::addOnce<&ImageMemoryCache::reset>();
  return cache;
}

std::shared_ptr<AnimatedImage> ImageMemoryCache::imageForKey(const std::string& key) const {
  auto value = cache_.objectForKey(key);
  if (!value) return nullptr;
  auto holder = value->as<CachedPicture>();
  return holder ? holder->picture : nullptr;
}

void ImageMemoryCache::storeImage(const std::string& key, std::shared_ptr<AnimatedImage> image) {
  if (image) cache_.setObject(key, Value(std::make_shared<CachedPicture>(std::move(image))));
}

}  // namespace plat
