/*
 * Converts between values and JSON text, checking on both sides that the top level is an array or
 * a dictionary. The shorter forms fill in default options and pass on to the form with options,
 * where the work is done. Byte buffers are viewed as text and take the same path. Writing checks
 * the whole tree before serialising; reading parses first and then looks at the kind of result.
 */
#include "foundation/categories/ZXUJSONSerialization.h"

#include <cmath>

namespace {

// Walks containers recursively, so one unsupported value at any depth rejects the whole object.
// Types not listed are refused.
bool isValidLeaf(const plat::Value& value) {
  switch (value.type()) {
    case plat::Value::Type::Null:
    case plat::Value::Type::Bool:
    case plat::Value::Type::Int:
    case plat::Value::Type::UInt:
    case plat::Value::Type::String:
      return true;
    case plat::Value::Type::Double:
      // JSON has no notation for NaN or infinity.
      return std::isfinite(value.doubleValue());
    case plat::Value::Type::Array:
      for (const auto& item : value.arrayItems()) {
        if (!isValidLeaf(item)) return false;
      }
      return true;
    case plat::Value::Type::Dictionary:
      for (const auto& [key, item] : value.dictionaryItems()) {
        if (!isValidLeaf(item)) return false;
      }
      return true;
    default:
      return false;
  }
}

// The view borrows the buffer without copying, so it must not outlive the data.
std::string_view view(const plat::Data& data) {
  return std::string_view(reinterpret_cast<const char*>(data.data()), data.size());
}

}  // namespace

bool zxu_isValidJSONObject(const plat::Value& object) {
  // A bare string or number passes the leaf check but is refused here as a top-level object.
  return (object.isArray() || object.isDictionary()) && isValidLeaf(object);
}

std::string zxu_jsonRepresentation(const plat::Value& object) {
  return zxu_jsonRepresentationWithError(object, nullptr);
}

std::string zxu_jsonRepresentationWithError(const plat::Value& object, plat::Error* error) {
  return zxu_jsonRepresentationWithOptions(object, ZXUJSONWritingPrettyPrinted, error);
}

std::string zxu_jsonRepresentationWithOptions(const plat::Value& object, unsigned options, plat::Error*) {
  if (!zxu_isValidJSONObject(object)) return {};
  return object.toJSON((options & ZXUJSONWritingPrettyPrinted) != 0);
}

plat::Value zxu_jsonValue(std::string_view text) {
  return zxu_jsonValueWithError(text, nullptr);
}

plat::Value zxu_jsonValueWithError(std::string_view text, plat::Error* error) {
  return zxu_jsonValueWithOptions(text, ZXUJSONReadingMutableContainers, error);
}

plat::Value zxu_jsonValueWithOptions(std::string_view text, unsigned options, plat::Error* error) {
  if (text.empty()) return {};
  // Parsing reports into a local error, so failure is noticed even when the caller passed a null
  // pointer.
  plat::Error parseError;
  auto value = plat::Value::fromJSON(text, &parseError);
  if (parseError) {
    plat::setError(error, std::move(parseError));
    return {};
  }
  // The text "5" parses well but is a fragment: without the option it is turned down with error
  // 3840 and an empty value.
  if (!(options & ZXUJSONReadingAllowFragments) && !value.isArray() && !value.isDictionary()) {
    plat::setError(error,
                   plat::Error::withDescription("NSCocoaErrorDomain", 3840,
                                                "JSON text did not start with array or object and option "
                                                "to allow fragments not set."));
    return {};
  }
  return value;
}

plat::Value zxu_jsonValue(const plat::Data& data) {
  return zxu_jsonValue(view(data));
}

plat::Value zxu_jsonValueWithError(const plat::Data& data, plat::Error* error) {
  return zxu_jsonValueWithError(view(data), error);
}

plat::Value zxu_jsonValueWithOptions(const plat::Data& data, unsigned options, plat::Error* error) {
  return zxu_jsonValueWithOptions(view(data), options, error);
}
