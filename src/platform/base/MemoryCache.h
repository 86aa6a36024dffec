#pragma once
// The platform's memory cache: values by key, safe for use from several threads, holding at most
// `countLimit` entries (kDefaultCountLimit unless set; a limit of 0 stands for that default, so no
// cache grows without end). Beyond the limit the least recently used entries go first
// (CostCache, each entry costing 1), and the owner may empty it under memory pressure. A cache
// is a hint, never a store: what is put in may be gone at the next read.

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/CostCache.h"
#include "platform/base/Value.h"

namespace plat {

class MemoryCache {
 public:
  static constexpr std::size_t kDefaultCountLimit = 1000;

  explicit MemoryCache(std::string name = {}) : name_(std::move(name)) {}
  MemoryCache(const MemoryCache&) = delete;
  MemoryCache& operator=(const MemoryCache&) = delete;

  std::string name() const;
  void setName(std::string name);
  std::size_t countLimit() const;
  // Lowering the limit evicts at once.
  void setCountLimit(std::size_t limit);

  // The entry, which becomes the most recently used; nothing when absent.
  std::optional<Value> objectForKey(const std::string& key) const;
  void setObject(const std::string& key, Value value);
  void removeObjectForKey(const std::string& key);
  void removeAllObjects();
  // Removes every entry the predicate selects; answers how many went. The predicate runs under
  // the cache's lock and must not call back into the cache.
  std::size_t removeObjectsIf(const std::function<bool(const std::string& key, const Value& value)>& select);
  std::size_t count() const;

 private:
  mutable std::mutex mutex_;
  std::string name_;
  mutable CostCache<std::string, Value> entries_{kDefaultCountLimit};
};

}  // namespace plat
