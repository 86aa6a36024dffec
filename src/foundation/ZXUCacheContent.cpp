#include "foundation/ZXUCacheContent.h"

#include <functional>
#include <string_view>

namespace {

std::size_t combine(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

// Consistent with plat::Value's equality: numbers hash by value whatever their kind.
std::size_t valueHash(const plat::Value& value) {
  using Type = plat::Value::Type;
  switch (value.type()) {
    case Type::Null:
      return 0;
    case Type::Bool:
    case Type::Int:
    case Type::UInt:
    case Type::Double:
      return std::hash<double>{}(value.doubleValue());
    case Type::String:
      return std::hash<std::string>{}(*value.asString());
    case Type::Data: {
      const auto& data = *value.asData();
      return std::hash<std::string_view>{}(
          std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    case Type::Date:
      return std::hash<double>{}(value.dateValue().secondsSince1970);
    case Type::Array: {
      std::size_t seed = 1;
      for (const auto& item : value.arrayItems())
        seed = combine(seed, valueHash(item));
      return seed;
    }
    case Type::Dictionary: {
      std::size_t seed = 2;
      for (const auto& [key, item] : value.dictionaryItems()) {
        seed = combine(combine(seed, std::hash<std::string>{}(key)), valueHash(item));
      }
      return seed;
    }
    case Type::Object:
      return std::hash<const void*>{}(value.asObject().get());
  }
  return 0;
}

}  // namespace

std::shared_ptr<ZXUCacheContent> ZXUCacheContent::cacheContentWithObject(plat::Value object,
                                                                         std::optional<std::string> url,
                                                                         std::optional<plat::Date> expires) {
  return std::make_shared<ZXUCacheContent>(std::move(object), std::move(url), expires);
}

ZXUCacheContent::ZXUCacheContent(plat::Value object, std::optional<std::string> url,
                                 std::optional<plat::Date> expires)
    : object_(std::move(object)), url_(std::move(url)), expires_(expires) {}

std::shared_ptr<ZXUCacheContent> ZXUCacheContent::copy() const {
  return cacheContentWithObject(object_, url_, expires_);
}

bool ZXUCacheContent::isEqual(const ZXUCacheContent& other) const {
  return object_ == other.object_ && expires_ == other.expires_ && url_ == other.url_;
}

std::size_t ZXUCacheContent::hash() const {
  return valueHash(object_) ^ (expires_ ? std::hash<double>{}(expires_->secondsSince1970) : 0);
}

plat::Value ZXUCacheContent::archive() const {
  auto out = plat::Value::dictionary();
  if (!object_.isNull()) out.set("object", object_);
  if (url_) out.set("url", *url_);
  if (expires_) out.set("expires", *expires_);
  return out;
}

std::shared_ptr<ZXUCacheContent> ZXUCacheContent::unarchive(const plat::Value& archive) {
  if (!archive.isDictionary()) return nullptr;
  std::optional<std::string> url;
  if (archive.contains("url")) {
    const auto* text = archive["url"].asString();
    if (!text) return nullptr;
    url = *text;
  }
  std::optional<plat::Date> expires;
  if (archive.contains("expires")) {
    if (!archive["expires"].isDate()) return nullptr;
    expires = archive["expires"].dateValue();
  }
  return cacheContentWithObject(archive["object"], std::move(url), expires);
}
