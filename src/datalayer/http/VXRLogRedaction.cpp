#include "datalayer/http/VXRLogRedaction.h"

#include "foundation/ZXULogMasking.h"
#include "foundation/categories/ZXUJSONSerialization.h"

namespace vxr_log {

bool isSecretField(std::string_view name) {
  return zxu_isSecretName(name);
}

plat::Value redacted(const plat::Value& value) {
  if (value.isArray()) {
    plat::Value out = plat::Value::array();
    for (const auto& item : value.arrayItems())
      out.push_back(redacted(item));
    return out;
  }
  if (value.isDictionary()) {
    plat::Value out = plat::Value::dictionary();
    for (const auto& [key, item] : value.dictionaryItems())
      out[key] = isSecretField(key) ? plat::Value(kMasked) : redacted(item);
    return out;
  }
  return value;
}

std::string redactedURL(std::string_view url) {
  return zxu_maskedURL(url);
}

std::string redactedJSONText(std::string_view text) {
  plat::Error error;
  const plat::Value value = zxu_jsonValueWithError(text, &error);
  if (error || value.isNull()) return "<" + std::to_string(text.size()) + " bytes>";
  return zxu_jsonRepresentation(redacted(value));
}

}  // namespace vxr_log
