#pragma once
// The memory level: at most 200 entries (the least recently used go first), emptied on a memory
// warning. Entries are ZXUCacheContent values; a plain value counts as content without expiry.
// An entry found expired by a lookup is removed.

#include <memory>
#include <optional>
#include <string>

#include "foundation/ZXUBaseCache.h"

class ZXUMemoryCache : public ZXUBaseCache {
 public:
  static constexpr std::size_t kCountLimit = 200;

  static std::shared_ptr<ZXUMemoryCache> create(const std::optional<std::string>& nameSpace = std::nullopt) {
    return make<ZXUMemoryCache>(nameSpace);
  }
  explicit ZXUMemoryCache(const std::optional<std::string>& nameSpace = std::nullopt);

  // True only for an entry whose expiry date is later than now (so not for one without expiry).
  bool hasObjectForKey(const std::string& key) override;
  // The entry's object; null for no entry and for an expired one (which is removed). Never
  // sets the error.
  plat::Value objectForKey(const std::string& key, plat::Error* error = nullptr) override;
  // Stores the value as it is, replacing an earlier entry.
  bool setObject(const plat::Value& object, const std::string& key, plat::Error* error = nullptr) override;
  // Store the object as content with that expiry (a content keeps its object and URL).
  bool setObjectForKeyExpiresIn(const plat::Value& object, const std::string& key, double seconds,
                                plat::Error* error = nullptr) override;
  bool setObjectForKeyExpires(const plat::Value& object, const std::string& key, plat::Date expires,
                              plat::Error* error = nullptr) override;
  bool removeObjectForKey(const std::string& key, plat::Error* error = nullptr) override;
  bool removeAllObjectsWithError(plat::Error* error = nullptr) override;
  // Removes every entry whose expiry date lies in the past.
  bool removeExpiredObjectsWithError(plat::Error* error = nullptr) override;

  void handleReceiveMemoryWarning() override;
  std::string className() const override { return "ZXUMemoryCache"; }
};
