#pragma once
// The shared image cache of downloaded pictures, keyed by the absolute address text. Memory
// only: it holds images up to a total cost (width × height × scale², in pixels) and lets the
// least recently used go first. The disk settings are kept for the owner that configures them;
// the age is clamped so that date arithmetic on it stays finite.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/image/Image.h"

class UCEImageCache {
 public:
  // About a hundred years.
  static constexpr std::int64_t kMaxCacheAgeLimit = 3'155'760'000;

  static std::shared_ptr<UCEImageCache> sharedImageCache();
  static void resetSharedForTesting();

  std::optional<plat::Image> imageFromMemoryCacheForKey(const std::string& key) const;
  void storeImage(const plat::Image& image, const std::string& key);
  void removeImageForKey(const std::string& key);
  void clearMemory();

  static std::uint64_t costOf(const plat::Image& image);
  std::uint64_t maxMemoryCost() const;
  void setMaxMemoryCost(std::uint64_t cost);
  std::int64_t maxCacheAge() const;
  void setMaxCacheAge(std::int64_t seconds);
  std::uint64_t maxCacheSize() const;
  void setMaxCacheSize(std::uint64_t bytes);

 private:
  void evictLocked();

  mutable std::mutex mutex_;
  using Order = std::list<std::string>;
  struct Entry {
    plat::Image image;
    std::uint64_t cost = 0;
    Order::iterator position;
  };
  mutable Order order_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t totalCost_ = 0;
  std::uint64_t maxMemoryCost_ = 0;  // 0: no limit
  std::int64_t maxCacheAge_ = 7 * 24 * 3600;
  std::uint64_t maxCacheSize_ = 0;
};
