/*
 * Keeps images in memory up to a cost limit and hands disk copies to the shared WebImageManager.
 * One mutex guards the memory entries and the settings; it is released before disk work begins, so
 * slow files do not hold up memory lookups. Memory uses the key as given, the disk the one diskKey
 * derives from it. A disk read does not fill the memory: the caller does that with storeImage and
 * `toDisk` false.
 */
#include "usercenter/sdk/UCEImageCache.h"
#include "platform/base/SharedInstance.h"
#include "platform/webimage/WebImageManager.h"

#include <algorithm>

std::shared_ptr<UCEImageCache> UCEImageCache::sharedImageCache() {
  return plat::SharedInstance<UCEImageCache>::get();
}

void UCEImageCache::resetSharedForTesting() {
  plat::SharedInstance<UCEImageCache>::reset();
}

// Width and height are multiplied by the scale to count pixels: 100 × 100 at scale 2 costs 40000.
std::uint64_t UCEImageCache::costOf(const plat::Image& image) {
  const double scale = image.scale();
  return static_cast<std::uint64_t>(image.width() * image.height() * scale * scale);
}

std::optional<plat::Image> UCEImageCache::imageFromMemoryCacheForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const plat::Image* found = entries_.find(key);
  if (!found) return std::nullopt;
  // Copied while the lock is held, since another thread could drop the entry behind the pointer
  // afterwards.
  return *found;
}

namespace {

std::string diskKey(const plat::WebImageManager& pictures, const std::string& key) {
  return pictures.cacheKeyForURL(key);
}

}  // namespace

std::optional<plat::Image> UCEImageCache::imageFromDiskCacheForKey(const std::string& key) const {
  if (key.empty()) return std::nullopt;
  const auto pictures = plat::WebImageManager::sharedManager();
  plat::Image image = pictures->imageFromDiskCacheForKey(diskKey(*pictures, key));
  if (image.isEmpty()) return std::nullopt;
  return image;
}

void UCEImageCache::storeImage(const plat::Image& image, const std::string& key, bool toDisk) {
  if (image.isEmpty() || key.empty()) return;
  const std::uint64_t cost = costOf(image);
  {
    std::lock_guard lock(mutex_);
    entries_.put(key, image, cost);
  }
  if (!toDisk) return;
  const auto pictures = plat::WebImageManager::sharedManager();
  pictures->storeImageOnDisk(image, diskKey(*pictures, key));
}

void UCEImageCache::removeImageForKey(const std::string& key) {
  {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
  }
  if (key.empty()) return;
  const auto pictures = plat::WebImageManager::sharedManager();
  pictures->removeImageForKey(diskKey(*pictures, key), true, {});
}

void UCEImageCache::clearMemory() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::uint64_t UCEImageCache::maxMemoryCost() const {
  std::lock_guard lock(mutex_);
  return maxMemoryCost_;
}

void UCEImageCache::setMaxMemoryCost(std::uint64_t cost) {
  std::lock_guard lock(mutex_);
  maxMemoryCost_ = cost;
  // The 0 stays readable through maxMemoryCost(), while the entries get the default limit.
  entries_.setCapacity(cost == 0 ? kDefaultMaxMemoryCost : cost);
}

std::int64_t UCEImageCache::maxCacheAge() const {
  std::lock_guard lock(mutex_);
  return maxCacheAge_;
}

void UCEImageCache::setMaxCacheAge(std::int64_t seconds) {
  std::lock_guard lock(mutex_);
  // A negative age becomes 0, and INT64_MAX becomes the limit.
  maxCacheAge_ = std::clamp<std::int64_t>(seconds, 0, kMaxCacheAgeLimit);
}

std::uint64_t UCEImageCache::maxCacheSize() const {
  std::lock_guard lock(mutex_);
  return maxCacheSize_;
}

void UCEImageCache::setMaxCacheSize(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  maxCacheSize_ = bytes;
}
