#pragma once
// The process's cache of resolved hosts: at most 32, the least recently used dropped first.
// Thread-safe.

#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "net/dns/ZXUHostEntity.h"

class ZXUDNSManager {
 public:
  static constexpr std::size_t kCapacity = 32;

  static ZXUDNSManager& sharedInstance();

  // The cached entity while valid; one whose lifetime has passed is removed and nothing answered.
  std::optional<ZXUHostEntity> ipAddressWithHost(const std::string& host);
  // Stores (replacing) the entity under a non-empty host.
  void setIpAddress(const ZXUHostEntity& entity, const std::string& host);
  void removeAllHosts();
  std::size_t count() const;

 private:
  ZXUDNSManager() = default;
  using Entry = std::pair<std::string, ZXUHostEntity>;

  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};
