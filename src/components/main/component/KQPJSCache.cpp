#include "components/main/component/KQPJSCache.h"

#include <map>

#include "platform/base/Guarded.h"
#include "platform/base/ResetRegistry.h"

namespace {

plat::Guarded<std::map<std::string, std::string>>& table() {
  static plat::Guarded<std::map<std::string, std::string>> entries;
  plat::ResetRegistry::addOnce<&KQPJSCache::reset>();
  return entries;
}

}  // namespace

std::optional<std::string> KQPJSCache::stringForKey(const std::optional<std::string>& key) {
  if (!key) return std::nullopt;
  return table().with([&](const auto& entries) -> std::optional<std::string> {
    const auto found = entries.find(*key);
    if (found == entries.end()) return std::nullopt;
    return found->second;
  });
}

void KQPJSCache::setString(const std::string& value, const std::optional<std::string>& key) {
  if (!key) return;
  table().with([&](auto& entries) { entries[*key] = value; });
}

void KQPJSCache::reset() {
  table().with([](auto& entries) { entries.clear(); });
}
