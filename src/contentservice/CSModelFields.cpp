#include "contentservice/CSModelFields.h"

#include <limits>

namespace cs_model {

bool Reader::fail(const char* key, const std::string& expected) {
  if (!error_) {
    error_ = plat::Error::withDescription(
        kErrorDomain, kErrorInvalidMember,
        model_ + ": the member \"" + key + "\" is " + json_[key].description() + ", not " + expected);
  }
  return false;
}

bool Reader::text(const char* key, std::string& out) {
  const plat::Value& value = json_[key];
  if (value.isNull()) return true;
  if (!value.isString()) return fail(key, "text");
  out = *value.asString();
  return true;
}

bool Reader::dictionary(const char* key, plat::Value& out) {
  const plat::Value& value = json_[key];
  if (value.isNull()) return true;
  if (!value.isDictionary()) return fail(key, "a dictionary");
  out = value;
  return true;
}

bool Reader::u32(const char* key, std::uint32_t& out) {
  std::uint64_t wide = 0;
  if (json_[key].isNull()) return true;
  if (!u64(key, wide)) return false;
  if (wide > std::numeric_limits<std::uint32_t>::max()) return fail(key, "a 32-bit number");
  out = static_cast<std::uint32_t>(wide);
  return true;
}

bool Reader::u64(const char* key, std::uint64_t& out) {
  const plat::Value& value = json_[key];
  if (value.isNull()) return true;
  if (!value.isNumber() || value.isBool()) return fail(key, "a number");
  if (value.type() == plat::Value::Type::Int && value.integerValue() < 0)
    return fail(key, "a non-negative number");
  if (value.type() == plat::Value::Type::Double && value.doubleValue() < 0)
    return fail(key, "a non-negative number");
  out = value.unsignedLongLongValue();
  return true;
}

}  // namespace cs_model
