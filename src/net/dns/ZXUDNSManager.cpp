/*
 * Keeps the entries in a list ordered by use and a map from host to list node, both changed
 * together under one mutex. The map can hold list iterators because moving a node or erasing
 * others leaves them valid.
 */
#include "net/dns/ZXUDNSManager.h"

ZXUDNSManager& ZXUDNSManager::sharedInstance() {
  static ZXUDNSManager manager;
  return manager;
}

std::optional<ZXUHostEntity> ZXUDNSManager::ipAddressWithHost(const std::string& host) {
  std::lock_guard lock(mutex_);
  const auto it = index_.find(host);
  if (it == index_.end()) return std::nullopt;
  // Expiry is noticed only here, so count() may include expired entries.
  if (!it->second->second.isValid()) {
    entries_.erase(it->second);
    index_.erase(it);
    return std::nullopt;
  }
  entries_.splice(entries_.begin(), entries_, it->second);
  return it->second->second;
}

void ZXUDNSManager::setIpAddress(const ZXUHostEntity& entity, const std::string& host) {
  if (host.empty()) return;
  std::lock_guard lock(mutex_);
  // Dropping the old node first keeps one node per host.
  if (const auto it = index_.find(host); it != index_.end()) {
    entries_.erase(it->second);
    index_.erase(it);
  }
  entries_.emplace_front(host, entity);
  index_[host] = entries_.begin();
  while (entries_.size() > kCapacity) {
    // The key lives in the node, so the map entry goes first.
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
}

void ZXUDNSManager::removeAllHosts() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  index_.clear();
}

std::size_t ZXUDNSManager::count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}
