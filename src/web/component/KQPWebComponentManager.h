#pragma once
// The web page component's registries: page-script modules by name, menu items by identifier,
// and the last web settings registered. A later registration under a key replaces the earlier
// one; nothing is removed. Registrations come from the main thread and the container's
// life-cycle queue, so every registry is guarded and read as a copy.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"
#include "web/decorators/KQPMenuItem.h"
#include "web/kit/KQPJSBridgeItem.h"

class KQPWebComponentManager : public plat::Object {
 public:
  std::string className() const override { return "KQPWebComponentManager"; }

  bool registJSBridge(const std::optional<KQPJSBridgeItem>& item, const std::string& key);
  bool registMenuItem(const KQPMenuItemPtr& item, const std::string& key);
  // Nothing for no list.
  std::optional<std::map<std::string, KQPJSBridgeItem>> jsBridgesWithIds(
      const std::optional<std::vector<std::string>>& ids) const;
  std::map<std::string, std::shared_ptr<plat::Object>> allJsBridges() const;
  std::optional<std::map<std::string, KQPMenuItemPtr>> menuItemsWithIds(
      const std::optional<std::vector<std::string>>& ids) const;
  std::map<std::string, KQPMenuItemPtr> allMenuItems() const;
  bool setWebsetting(const plat::Value& setting);
  plat::Value currentWebsetting() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, KQPJSBridgeItem> jsBridges_;
  std::map<std::string, KQPMenuItemPtr> menuItems_;
  plat::Value webSetting_;
};
