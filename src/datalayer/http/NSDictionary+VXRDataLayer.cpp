#include "datalayer/http/NSDictionary+VXRDataLayer.h"

#include "platform/app/Device.h"

plat::Value vxr_objectForKey(const plat::Value& dictionary, std::string_view key,
                             const plat::Value& fallback) {
  if (!dictionary.contains(key)) return {};
  const plat::Value& stored = dictionary[key];
  return stored.isNull() ? fallback : stored;
}

std::map<std::string, std::string> vxr_httpRequestHeaderDictionary() {
  const auto languages = plat::Device::current().preferredLanguages;
  const std::string first = languages.empty() ? std::string() : languages.front();
  std::string language = "en";
  if (first.starts_with("zh")) {
    language = "zh-CN";
  } else if (first.starts_with("id")) {
    language = "id";
  } else if (first.starts_with("th")) {
    language = "th";
  }
  return {{"Accept-Language", language}};
}
