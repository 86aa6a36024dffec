#include "datalayer/http/NSDictionary+VXRDataLayer.h"

#include "rest/NSDictionary+VXRRest.h"

plat::Value vxr_objectForKey(const plat::Value& dictionary, std::string_view key,
                             const plat::Value& fallback) {
  if (!dictionary.contains(key)) return {};
  const plat::Value& stored = dictionary[key];
  return stored.isNull() ? fallback : stored;
}

// The language rule is the REST framework's: one place decides what the servers are told.
std::map<std::string, std::string> vxr_httpRequestHeaderDictionary() {
  return {{"Accept-Language", getVXRAcceptLanguage()["Accept-Language"].stringValue()}};
}
