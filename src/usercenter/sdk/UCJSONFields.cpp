#include "usercenter/sdk/UCJSONFields.h"

#include <cmath>

#include "foundation/categories/ZXUDateCreated.h"
#include "net/ModelJSONAdapter.h"

namespace uc_json {

plat::Error typeError(const std::string& key) {
  const std::string description =
      key.empty() ? "Invalid JSON Object" : "The value of \"" + key + "\" has the wrong type";
  return plat::Error::withDescription(ModelJSONAdapter::kErrorDomain,
                                      ModelJSONAdapter::kErrorInvalidJSONDictionary, description);
}

const char* ISODate::read(const plat::Value& member, std::optional<plat::Date>& out) const {
  const std::string* text = member.asString();
  if (!text) return "an ISO 8601 date";
  out = zxu_ISO8601DateFormatter().dateFromString(*text);
  return nullptr;
}

plat::Value ISODate::write(const std::optional<plat::Date>& date) const {
  return date ? plat::Value(zxu_ISO8601DateFormatter().stringFromDate(*date)) : plat::Value();
}

bool ISODate::same(const std::optional<plat::Date>& a, const std::optional<plat::Date>& b) const {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return std::llround(a->secondsSince1970 * 1000) == std::llround(b->secondsSince1970 * 1000);
}

}  // namespace uc_json
