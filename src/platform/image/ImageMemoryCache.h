#pragma once
// The image download cache's memory cache: decoded pictures by a text key, in memory only, safe
// from any thread. It holds at most capacity() bytes of decoded pixels (every frame of an
// animated picture counted, width × height × 4 each): past that the least recently used go
// first, and a picture larger than the whole capacity is not kept. One shared instance; tests
// empty it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/CostCache.h"
#include "platform/image/AnimatedImage.h"

namespace plat {

class ImageMemoryCache {
 public:
  static constexpr std::uint64_t kDefaultCapacity = 64ull * 1024 * 1024;

  static ImageMemoryCache& shared();

  std::shared_ptr<AnimatedImage> imageForKey(const std::string& key) const;
  void storeImage(const std::string& key, std::shared_ptr<AnimatedImage> image);
  void removeImage(const std::string& key);
  void clear();
  // Empties the shared cache and gives it back its default capacity (the reset of process-wide
  // state).
  static void reset();
  std::size_t count() const;

  std::uint64_t capacity() const;
  // A smaller capacity lets pictures go at once.
  void setCapacity(std::uint64_t bytes);
  // The decoded bytes held.
  std::uint64_t totalCost() const;
  static std::uint64_t costOf(const AnimatedImage& image);

 private:
  ImageMemoryCache() = default;
  mutable std::mutex mutex_;
  mutable CostCache<std::string, std::shared_ptr<AnimatedImage>> cache_{kDefaultCapacity};
};

}  // namespace plat
