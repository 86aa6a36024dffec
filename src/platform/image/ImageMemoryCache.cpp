/*
 * Guards one cost-bounded cache with a mutex, which the members that touch the cache take for the
 * length of their work. Pictures go in with their decoded size as cost and come out as shared
 * pointers, so one that a caller still holds outlives its removal.
 */
#include "platform/image/ImageMemoryCache.h"

#include "platform/base/ResetRegistry.h"

namespace plat {

ImageMemoryCache& ImageMemoryCache::shared() {
  static ImageMemoryCache cache;
  ResetRegistry::addOnce<&ImageMemoryCache::reset>();
  return cache;
}

void ImageMemoryCache::reset() {
  // Works on the inner cache directly: clear() and setCapacity() would take the same non-recursive
  // mutex again and deadlock.
  ImageMemoryCache& cache = shared();
  std::lock_guard lock(cache.mutex_);
  cache.cache_.clear();
  cache.cache_.setCapacity(kDefaultCapacity);
}

std::uint64_t ImageMemoryCache::costOf(const AnimatedImage& image) {
  std::uint64_t cost = 0;
  // Two frames of 100 × 50 cost 40,000. Widening before multiplying avoids int overflow.
  for (const Image& frame : image.frames)
    cost +=
        static_cast<std::uint64_t>(frame.pixelWidth()) * static_cast<std::uint64_t>(frame.pixelHeight()) * 4;
  return cost;
}

std::shared_ptr<AnimatedImage> ImageMemoryCache::imageForKey(const std::string& key) const {
  // The lock also covers copying the pointer, since the result of find points into the cache.
  std::lock_guard lock(mutex_);
  const auto* found = cache_.find(key);
  return found ? *found : nullptr;
}

void ImageMemoryCache::storeImage(const std::string& key, std::shared_ptr<AnimatedImage> image) {
  // A null picture is ignored and leaves an entry already under the key in place.
  if (!image) return;
  const std::uint64_t cost = costOf(*image);
  std::lock_guard lock(mutex_);
  cache_.put(key, std::move(image), cost);
}

void ImageMemoryCache::removeImage(const std::string& key) {
  std::lock_guard lock(mutex_);
  cache_.erase(key);
}

void ImageMemoryCache::clear() {
  std::lock_guard lock(mutex_);
  cache_.clear();
}

std::size_t ImageMemoryCache::count() const {
  std::lock_guard lock(mutex_);
  return cache_.size();
}

std::uint64_t ImageMemoryCache::capacity() const {
  std::lock_guard lock(mutex_);
  return cache_.capacity();
}

void ImageMemoryCache::setCapacity(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  cache_.setCapacity(bytes);
}

std::uint64_t ImageMemoryCache::totalCost() const {
  std::lock_guard lock(mutex_);
  return cache_.totalCost();
}

}  // namespace plat
