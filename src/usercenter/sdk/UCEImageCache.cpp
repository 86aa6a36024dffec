#include "usercenter/sdk/UCEImageCache.h"
#include "platform/base/SharedInstance.h"

#include <algorithm>

std::shared_ptr<UCEImageCache> UCEImageCache::sharedImageCache() {
  return plat::SharedInstance<UCEImageCache>::get();
}

void UCEImageCache::resetSharedForTesting() {
  plat::SharedInstance<UCEImageCache>::reset();
}

std::uint64_t UCEImageCache::costOf(const plat::Image& image) {
  const double scale = image.scale();
  return static_cast<std::uint64_t>(image.width() * image.height() * scale * scale);
}

std::optional<plat::Image> UCEImageCache::imageFromMemoryCacheForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  order_.splice(order_.begin(), order_, found->second.position);
  return found->second.image;
}

void UCEImageCache::storeImage(const plat::Image& image, const std::string& key) {
  if (image.isEmpty() || key.empty()) return;
  std::lock_guard lock(mutex_);
  if (const auto found = entries_.find(key); found != entries_.end()) {
    totalCost_ -= found->second.cost;
    order_.erase(found->second.position);
    entries_.erase(found);
  }
  order_.push_front(key);
  const std::uint64_t cost = costOf(image);
  entries_[key] = Entry{image, cost, order_.begin()};
  totalCost_ += cost;
  evictLocked();
}

void UCEImageCache::removeImageForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  totalCost_ -= found->second.cost;
  order_.erase(found->second.position);
  entries_.erase(found);
}

void UCEImageCache::clearMemory() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  order_.clear();
  totalCost_ = 0;
}

void UCEImageCache::evictLocked() {
  // The newest entry stays even when it alone is over the limit.
  while (maxMemoryCost_ != 0 && totalCost_ > maxMemoryCost_ && order_.size() > 1) {
    const auto found = entries_.find(order_.back());
    totalCost_ -= found->second.cost;
    entries_.erase(found);
    order_.pop_back();
  }
}

std::uint64_t UCEImageCache::maxMemoryCost() const {
  std::lock_guard lock(mutex_);
  return maxMemoryCost_;
}

void UCEImageCache::setMaxMemoryCost(std::uint64_t cost) {
  std::lock_guard lock(mutex_);
  maxMemoryCost_ = cost;
  evictLocked();
}

std::int64_t UCEImageCache::maxCacheAge() const {
  std::lock_guard lock(mutex_);
  return maxCacheAge_;
}

void UCEImageCache::setMaxCacheAge(std::int64_t seconds) {
  std::lock_guard lock(mutex_);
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
