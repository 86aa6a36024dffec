#include "platform/image/ImageMemoryCache.h"

namespace plat {

ImageMemoryCache& ImageMemoryCache::shared() {
  static ImageMemoryCache cache;
  return cache;
}

std::shared_ptr<AnimatedImage> ImageMemoryCache::imageForKey(const std::string& key) const {
  auto value = cache_.objectForKey(key);
  return value ? value->as<AnimatedImage>() : nullptr;
}

void ImageMemoryCache::storeImage(const std::string& key, std::shared_ptr<AnimatedImage> image) {
  if (image) cache_.setObject(key, Value(std::move(image)));
}

}  // namespace plat
