#include "usercenter/sdk/UCJSONFields.h"

#include "foundation/categories/ZXUDateCreated.h"
#include "net/ModelJSONAdapter.h"

namespace uc_json {

plat::Error typeError(const std::string& key) {
  const std::string description =
      key.empty() ? "Invalid JSON Object" : "The value of \"" + key + "\" has the wrong type";
  return plat::Error::withDescription(ModelJSONAdapter::kErrorDomain,
                                      ModelJSONAdapter::kErrorInvalidJSONDictionary, description);
}

bool readText(const plat::Value& member, const std::string& key, std::string& out, plat::Error* error) {
  if (const std::string* text = member.asString()) {
    out = *text;
    return true;
  }
  plat::setError(error, typeError(key));
  return false;
}

bool readUInt64(const plat::Value& member, const std::string& key, std::uint64_t& out, plat::Error* error) {
  const bool negative = (member.type() == plat::Value::Type::Int && member.integerValue() < 0) ||
                        (member.type() == plat::Value::Type::Double && member.doubleValue() < 0);
  if (!member.isNumber() || member.isBool() || negative) {
    plat::setError(error, typeError(key));
    return false;
  }
  out = member.unsignedLongLongValue();
  return true;
}

bool readInt64(const plat::Value& member, const std::string& key, std::int64_t& out, plat::Error* error) {
  if (!member.isNumber() || member.isBool()) {
    plat::setError(error, typeError(key));
    return false;
  }
  out = member.integerValue();
  return true;
}

bool readBool(const plat::Value& member, const std::string& key, bool& out, plat::Error* error) {
  if (!member.isNumber()) {
    plat::setError(error, typeError(key));
    return false;
  }
  out = member.boolValue();
  return true;
}

bool readDate(const plat::Value& member, const std::string& key, std::optional<plat::Date>& out,
              plat::Error* error) {
  const std::string* text = member.asString();
  if (!text) {
    plat::setError(error, typeError(key));
    return false;
  }
  // A text that is not a date of the format leaves the date absent.
  out = zxu_ISO8601DateFormatter().dateFromString(*text);
  return true;
}

bool readDictionary(const plat::Value& member, const std::string& key, plat::Value& out, plat::Error* error) {
  if (!member.isDictionary()) {
    plat::setError(error, typeError(key));
    return false;
  }
  out = member;
  return true;
}

plat::Value writeDate(const std::optional<plat::Date>& date) {
  return date ? plat::Value(zxu_ISO8601DateFormatter().stringFromDate(*date)) : plat::Value();
}

}  // namespace uc_json
