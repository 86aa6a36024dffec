#pragma once
// A cached value with where it came from and when it goes stale. Immutable: a copy shares the
// same three parts. Archived as a dictionary under "object", "url" and "expires" (a key is
// left out when its part is absent).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class ZXUCacheContent : public plat::Object {
 public:
  static std::shared_ptr<ZXUCacheContent> cacheContentWithObject(
      plat::Value object, std::optional<std::string> url = std::nullopt,
      std::optional<plat::Date> expires = std::nullopt);
  ZXUCacheContent(plat::Value object, std::optional<std::string> url, std::optional<plat::Date> expires);

  const plat::Value& object() const { return object_; }
  const std::optional<std::string>& url() const { return url_; }
  const std::optional<plat::Date>& expires() const { return expires_; }

  std::shared_ptr<ZXUCacheContent> copy() const;

  // Equal object, expiry date and URL; equal contents have equal hashes (the object's hash XOR
  // the expiry's).
  bool isEqual(const ZXUCacheContent& other) const;
  friend bool operator==(const ZXUCacheContent& a, const ZXUCacheContent& b) { return a.isEqual(b); }
  std::size_t hash() const;

  plat::Value archive() const;
  // Nothing for an archive that is not a dictionary or whose parts have the wrong kinds.
  static std::shared_ptr<ZXUCacheContent> unarchive(const plat::Value& archive);

  std::string className() const override { return "ZXUCacheContent"; }

 private:
  plat::Value object_;
  std::optional<std::string> url_;
  std::optional<plat::Date> expires_;
};
