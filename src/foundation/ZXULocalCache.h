#pragma once
// The local level: where its files would live (`diskCachePath`) and extra read-only folders
// (`customPaths`). It keeps no entries: every lookup misses and every write or removal answers
// false, so a manager reaching it behaves as if it held nothing.

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ZXUBaseCache.h"

class ZXULocalCache : public ZXUBaseCache {
 public:
  static std::shared_ptr<ZXULocalCache> create(const std::optional<std::string>& nameSpace = std::nullopt,
                                               const std::optional<std::string>& rootPath = std::nullopt) {
    return make<ZXULocalCache>(nameSpace, rootPath);
  }
  // The folder is `rootPath` when given and not empty, else
  // <caches>/"zxu.foundation.LocalCache.<name>".
  ZXULocalCache(const std::optional<std::string>& nameSpace, const std::optional<std::string>& rootPath);

  std::string diskCachePath() const;
  void setDiskCachePath(std::string path);
  std::vector<std::string> customPaths() const;
  void setCustomPaths(std::vector<std::string> paths);
  // Appended unless absent or already there.
  void addReadOnlyCachePath(const std::optional<std::string>& path);

  bool hasObjectForKey(const std::string& key) override;
  plat::Value objectForKey(const std::string& key, plat::Error* error = nullptr) override;
  [[nodiscard]] bool setObject(const plat::Value& object, const std::string& key,
                               plat::Error* error = nullptr) override;
  [[nodiscard]] bool setObjectForKeyExpiresIn(const plat::Value& object, const std::string& key,
                                              double seconds, plat::Error* error = nullptr) override;
  [[nodiscard]] bool setObjectForKeyExpires(const plat::Value& object, const std::string& key,
                                            plat::Date expires, plat::Error* error = nullptr) override;
  [[nodiscard]] bool removeObjectForKey(const std::string& key, plat::Error* error = nullptr) override;
  [[nodiscard]] bool removeAllObjectsWithError(plat::Error* error = nullptr) override;
  [[nodiscard]] bool removeExpiredObjectsWithError(plat::Error* error = nullptr) override;

  std::string className() const override { return "ZXULocalCache"; }

 private:
  mutable std::mutex mutex_;
  std::string diskCachePath_;
  std::vector<std::string> customPaths_;
};
