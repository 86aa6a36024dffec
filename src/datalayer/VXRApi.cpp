/*
 * Converts an API identity to and from its two JSON members; reading never fails, as unusable
 * members become empty text.
 */
#include "datalayer/VXRApi.h"

namespace {
std::string textMember(const plat::Value& json, const char* key) {
  const std::string* text = json[key].asString();
  return text ? *text : std::string();
}
}  // namespace

VXRApi VXRApi::fromJSONValue(const plat::Value& json) {
  return VXRApi(textMember(json, "ns"), textMember(json, "name"));
}

plat::Value VXRApi::toJSONValue() const {
  return plat::Value::dictionary({{"ns", ns}, {"name", name}});
}
