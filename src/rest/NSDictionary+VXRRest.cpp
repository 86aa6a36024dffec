/*
 * Maps the first of the device's preferred languages, read anew on each call, to a header value.
 */
#include "rest/NSDictionary+VXRRest.h"

#include "platform/app/Device.h"

plat::Value getVXRAcceptLanguage() {
  const auto languages = plat::Device::current(&plat::DeviceFacts::preferredLanguages);
  const std::string first = languages.empty() ? std::string() : languages.front();
  std::string language = "en";
  // Only the prefix counts, so "zh-Hant-TW" gives "zh-CN" too.
  if (first.starts_with("zh")) {
    language = "zh-CN";
  } else if (first.starts_with("id")) {
    language = "id";
  } else if (first.starts_with("th")) {
    language = "th";
  }
  return plat::Value::dictionary({{"Accept-Language", language}});
}
