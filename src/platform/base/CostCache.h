#pragma once
// The one least-recently-used cache of the app: values by key, each with a cost (its decoded
// bytes, its body's bytes, or 1 to count entries), holding at most `capacity` of cost. Storing
// past the capacity lets the least recently stored or read entries go first; an entry that costs
// more than the whole capacity is not kept. There is no unbounded cache: a capacity is given
// when one is made, and a capacity of 0 holds nothing.
//
// Not locked: its owner keeps it under its own lock or on its own queue.

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace plat {

template <typename Key, typename Value, typename Hash = std::hash<Key>, typename Equal = std::equal_to<Key>>
class CostCache {
 public:
  explicit CostCache(std::uint64_t capacity) : capacity_(capacity) {}
  CostCache(const CostCache&) = delete;
  CostCache& operator=(const CostCache&) = delete;

  std::uint64_t capacity() const { return capacity_; }
  // A smaller capacity lets entries go at once.
  void setCapacity(std::uint64_t capacity) {
    capacity_ = capacity;
    evict();
  }
  std::uint64_t totalCost() const { return total_; }
  std::size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }

  // The entry, which becomes the most recently used; nullptr when absent. The pointer holds
  // until the cache is next changed.
  Value* find(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return &found->second->value;
  }
  // The entry without making it more recent; nullptr when absent.
  const Value* peek(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->value;
  }
  bool contains(const Key& key) const { return index_.contains(key); }

  // Stores (or replaces) the entry as the most recently used and lets older ones go past the
  // capacity. False when it costs more than the capacity: it is not kept, and an earlier entry of
  // the key is gone too.
  bool put(const Key& key, Value value, std::uint64_t cost) {
    erase(key);
    if (cost > capacity_) return false;
    order_.push_front(Node{key, std::move(value), cost});
    index_.emplace(key, order_.begin());
    total_ += cost;
    evict();
    return true;
  }
  bool erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    total_ -= found->second->cost;
    order_.erase(found->second);
    index_.erase(found);
    return true;
  }
  // Removes every entry `select(key, value)` picks; answers how many went.
  template <typename Select>
  std::size_t eraseIf(Select&& select) {
    std::size_t removed = 0;
    for (auto it = order_.begin(); it != order_.end();) {
      if (select(std::as_const(it->key), std::as_const(it->value))) {
        total_ -= it->cost;
        index_.erase(it->key);
        it = order_.erase(it);
        ++removed;
      } else {
        ++it;
      }
    }
    return removed;
  }
  void clear() {
    index_.clear();
    order_.clear();
    total_ = 0;
  }

 private:
  struct Node {
    Key key;
    Value value;
    std::uint64_t cost;
  };
  using Order = std::list<Node>;  // most recently used first

  void evict() {
    while (total_ > capacity_ && !order_.empty()) {
      total_ -= order_.back().cost;
      index_.erase(order_.back().key);
      order_.pop_back();
    }
  }

  std::uint64_t capacity_;
  std::uint64_t total_ = 0;
  Order order_;
  std::unordered_map<Key, typename Order::iterator, Hash, Equal> index_;
};

}  // namespace plat
