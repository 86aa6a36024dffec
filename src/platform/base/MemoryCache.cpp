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
  return limit_;
}

void MemoryCache::setCountLimit(std::size_t limit) {
  std::lock_guard lock(mutex_);
  limit_ = limit;
  evictLocked();
}

std::optional<Value> MemoryCache::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  order_.splice(order_.begin(), order_, found->second.position);
  return found->second.value;
}

void MemoryCache::setObject(const std::string& key, Value value) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    found->second.value = std::move(value);
    order_.splice(order_.begin(), order_, found->second.position);
    return;
  }
  order_.push_front(key);
  entries_.emplace(key, Entry{std::move(value), order_.begin()});
  evictLocked();
}

void MemoryCache::removeObjectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  order_.erase(found->second.position);
  entries_.erase(found);
}

void MemoryCache::removeAllObjects() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  order_.clear();
}

std::size_t MemoryCache::removeObjectsIf(
    const std::function<bool(const std::string& key, const Value& value)>& select) {
  std::lock_guard lock(mutex_);
  std::size_t removed = 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (select(it->first, it->second.value)) {
      order_.erase(it->second.position);
      it = entries_.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

std::size_t MemoryCache::count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void MemoryCache::evictLocked() {
  if (limit_ == 0) return;
  while (entries_.size() > limit_) {
    entries_.erase(order_.back());
    order_.pop_back();
  }
}

}  // namespace plat
