#include "datalayer/http/VXRLogRedaction.h"

#include <algorithm>
#include <cctype>

#include "foundation/categories/ZXUJSONSerialization.h"

namespace vxr_log {

bool isSecretField(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"password", "passwd", "pwd", "token", "secret", "code", "key"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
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
  const auto query = url.find('?');
  if (query == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, query + 1));
  std::string_view rest = url.substr(query + 1);
  bool first = true;
  while (true) {
    const auto amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    if (!first) out += '&';
    first = false;
    const auto eq = pair.find('=');
    if (eq != std::string_view::npos && isSecretField(pair.substr(0, eq))) {
      out += std::string(pair.substr(0, eq + 1)) + kMasked;
    } else {
      out += pair;
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return out;
}

std::string redactedJSONText(std::string_view text) {
  plat::Error error;
  const plat::Value value = zxu_jsonValueWithError(text, &error);
  if (error || value.isNull()) return "<" + std::to_string(text.size()) + " bytes>";
  return zxu_jsonRepresentation(redacted(value));
}

}  // namespace vxr_log
