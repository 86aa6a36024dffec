/*
 * Holds the web component's shared stores behind a single mutex and checks what goes into them.
 * Bridges are filed under the caller's key but handed out under the item's own name, while menu
 * items keep their key both ways. The mutex is not recursive, so a method that holds it must not
 * call another method here.
 */
#include "web/component/KQPWebComponentManager.h"

bool KQPWebComponentManager::registJSBridge(const std::optional<KQPJSBridgeItem>& item,
                                            const std::string& key) {
  if (!item || key.empty()) return false;
  std::lock_guard lock(mutex_);
  jsBridges_.insert_or_assign(key, *item);
  return true;
}

bool KQPWebComponentManager::registMenuItem(const KQPMenuItemPtr& item, const std::string& key) {
  if (!item || key.empty()) return false;
  std::lock_guard lock(mutex_);
  menuItems_.insert_or_assign(key, item);
  return true;
}

std::optional<std::map<std::string, KQPJSBridgeItem>> KQPWebComponentManager::jsBridgesWithIds(
    const std::optional<std::vector<std::string>>& ids) const {
  // A missing list gives nothing, whereas an empty list gives an empty map.
  if (!ids) return std::nullopt;
  std::lock_guard lock(mutex_);
  std::map<std::string, KQPJSBridgeItem> found;
  // Unknown ids are skipped. If "a" and "b" both hold items named "x", the result has one entry,
  // from whichever id comes later in the list.
  for (const auto& id : *ids)
    if (auto it = jsBridges_.find(id); it != jsBridges_.end())
      found.insert_or_assign(it->second.name, it->second);
  return found;
}

std::map<std::string, std::shared_ptr<plat::Object>> KQPWebComponentManager::allJsBridges() const {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::shared_ptr<plat::Object>> all;
  for (const auto& [key, item] : jsBridges_)
    all.insert_or_assign(item.name, item.object);
  return all;
}

std::optional<std::map<std::string, KQPMenuItemPtr>> KQPWebComponentManager::menuItemsWithIds(
    const std::optional<std::vector<std::string>>& ids) const {
  if (!ids) return std::nullopt;
  std::lock_guard lock(mutex_);
  std::map<std::string, KQPMenuItemPtr> found;
  for (const auto& id : *ids)
    if (auto it = menuItems_.find(id); it != menuItems_.end()) found.insert_or_assign(id, it->second);
  return found;
}

std::map<std::string, KQPMenuItemPtr> KQPWebComponentManager::allMenuItems() const {
  std::lock_guard lock(mutex_);
  // The map is copied but its pointers are not, so callers share the same menu items.
  return menuItems_;
}

bool KQPWebComponentManager::setWebsetting(const plat::Value& setting) {
  std::lock_guard lock(mutex_);
  webSetting_ = setting;
  return true;
}

plat::Value KQPWebComponentManager::currentWebsetting() const {
  std::lock_guard lock(mutex_);
  return webSetting_;
}
