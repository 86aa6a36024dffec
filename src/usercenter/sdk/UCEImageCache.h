#pragma once
// The shared image cache of downloaded pictures, keyed by the absolute address text. In memory
// it holds images up to a total cost (width × height × scale², in pixels) and lets the least
// recently used go first (plat::CostCache); a picture costing more than the whole limit is not
// kept there. A limit of 0 (none set) stands for kDefaultMaxMemoryCost: it never grows without end.
// On disk its copies are the app's downloaded pictures (plat::WebImageManager's folder, under that
// folder's bounds and cleared with it), so a face shown once is there after a restart without a
// network. The disk settings are kept for the owner that configures them; the age is clamped so
// that date arithmetic on it stays finite.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/CostCache.h"
#include "platform/image/Image.h"

class UCEImageCache {
 public:
  // About a hundred years.
  static constexpr std::int64_t kMaxCacheAgeLimit = 3'155'760'000;
  // 16 M pixels: 64 MiB decoded.
  static constexpr std::uint64_t kDefaultMaxMemoryCost = 16ull * 1024 * 1024;

  static std::shared_ptr<UCEImageCache> sharedImageCache();
  static void resetSharedForTesting();

  std::optional<plat::Image> imageFromMemoryCacheForKey(const std::string& key) const;
  // The disk copy (it reads a file: not on the main thread); none when there is none, it is past
  // the folder's age, or it is no picture.
  std::optional<plat::Image> imageFromDiskCacheForKey(const std::string& key) const;
  // In memory, and on disk unless `toDisk` is false (a copy just read from there). A failed disk
  // write leaves the copy that was there.
  void storeImage(const plat::Image& image, const std::string& key, bool toDisk = true);
  // From memory and from disk.
  void removeImageForKey(const std::string& key);
  void clearMemory();

  static std::uint64_t costOf(const plat::Image& image);
  // The limit as set (0 when none was).
  std::uint64_t maxMemoryCost() const;
  void setMaxMemoryCost(std::uint64_t cost);
  std::int64_t maxCacheAge() const;
  void setMaxCacheAge(std::int64_t seconds);
  std::uint64_t maxCacheSize() const;
  void setMaxCacheSize(std::uint64_t bytes);

 private:
  mutable std::mutex mutex_;
  mutable plat::CostCache<std::string, plat::Image> entries_{kDefaultMaxMemoryCost};
  std::uint64_t maxMemoryCost_ = 0;  // as set; 0: the default
  std::int64_t maxCacheAge_ = 7 * 24 * 3600;
  std::uint64_t maxCacheSize_ = 0;
};
