#pragma once
// The contract of every cache level: values by key, with optional expiry. Lookups that miss are
// not errors (null, false); errors go out through the optional out-parameter.

#include <string>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

class ZXUCacheProtocol {
 public:
  virtual ~ZXUCacheProtocol() = default;

  virtual bool hasObjectForKey(const std::string& key) = 0;
  virtual plat::Value objectForKey(const std::string& key, plat::Error* error = nullptr) = 0;
  [[nodiscard]] virtual bool setObject(const plat::Value& object, const std::string& key,
                                       plat::Error* error = nullptr) = 0;
  // Stale `seconds` from now, or from the date on.
  [[nodiscard]] virtual bool setObjectForKeyExpiresIn(const plat::Value& object, const std::string& key,
                                                      double seconds, plat::Error* error = nullptr) = 0;
  [[nodiscard]] virtual bool setObjectForKeyExpires(const plat::Value& object, const std::string& key,
                                                    plat::Date expires, plat::Error* error = nullptr) = 0;
  [[nodiscard]] virtual bool removeObjectForKey(const std::string& key, plat::Error* error = nullptr) = 0;
  [[nodiscard]] virtual bool removeAllObjectsWithError(plat::Error* error = nullptr) = 0;
  [[nodiscard]] virtual bool removeExpiredObjectsWithError(plat::Error* error = nullptr) = 0;
};
