/*
 * Keeps protocol managers in a map by name and passes the build steps on to each of them.
 */
#include "container/KQPProtocolManager.h"

bool KQPProtocolManager::addProtocol(std::shared_ptr<KQPResourceProtocol> manager, const std::string& key) {
  if (!manager || protocols_.count(key)) return false;
  protocols_.emplace(key, std::move(manager));
  return true;
}

std::shared_ptr<KQPResourceProtocol> KQPProtocolManager::getProtocol(const std::string& key) const {
  const auto it = protocols_.find(key);
  return it == protocols_.end() ? nullptr : it->second;
}

void KQPProtocolManager::initialize(const std::vector<KQPComponentEntry>& entries) {
  // A std::map iterates in key order, so "cmp" runs before "html" whichever was added first.
  for (const auto& [name, manager] : protocols_)
    manager->initialize(entries);
}

void KQPProtocolManager::afterBuild(const std::vector<KQPComponentEntry>& entries) {
  for (const auto& [name, manager] : protocols_)
    manager->afterBuild(entries);
}
