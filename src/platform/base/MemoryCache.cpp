/*
 * Wraps a CostCache and a name in one mutex, which each method here holds for its whole body, so
 * calls from different threads run one after another.
 */
#include "platform/base/MemoryCache.h"

namespace plat {

std::string MemoryCache::name() const {
  std::lock_guard lock(mutex_);
  return name_;
}

void MemoryCache::setName(std::string name) {
  std::lock_guard lock(mutex_);
  name_ = std::move(name);
}

std::size_t MemoryCache::countLimit() const {
  std::lock_guard lock(mutex_);
  return entries_.capacity();
}

void MemoryCache::setCountLimit(std::size_t limit) {
  std::lock_guard lock(mutex_);
  // After a limit of 0, countLimit() reports 1000, not 0.
  entries_.setCapacity(limit == 0 ? kDefaultCountLimit : limit);
}

std::optional<Value> MemoryCache::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Value* found = entries_.find(key);
  if (!found) return std::nullopt;
  // The value is copied out before the lock is released, since another thread could then replace
  // or evict the entry.
  return *found;
}

void MemoryCache::setObject(const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  entries_.put(key, std::move(value), 1);
}

void MemoryCache::removeObjectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  entries_.erase(key);
}

void MemoryCache::removeAllObjects() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::size_t MemoryCache::removeObjectsIf(
    const std::function<bool(const std::string& key, const Value& value)>& select) {
  std::lock_guard lock(mutex_);
  // The mutex is not recursive, so a predicate that used this cache would lock it twice.
  return entries_.eraseIf(select);
}

std::size_t MemoryCache::count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

}  // namespace plat
