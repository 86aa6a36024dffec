#pragma once
// JSON in both directions over plat::Value.

#include <string>
#include <string_view>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

// Reading options (the platform's values): containers and leaves are always mutable copies here;
// without AllowFragments the top level must be an array or a dictionary.
enum ZXUJSONReadingOptions : unsigned {
  ZXUJSONReadingMutableContainers = 1,
  ZXUJSONReadingMutableLeaves = 2,
  ZXUJSONReadingAllowFragments = 4,
};
enum ZXUJSONWritingOptions : unsigned {
  ZXUJSONWritingPrettyPrinted = 1,
};

// A dictionary or array whose leaves are text, numbers (booleans included, finite) or null.
bool zxu_isValidJSONObject(const plat::Value& object);
// Pretty printed; "" for a value that is not valid JSON (without an error).
std::string zxu_jsonRepresentation(const plat::Value& object);
std::string zxu_jsonRepresentationWithError(const plat::Value& object, plat::Error* error);
std::string zxu_jsonRepresentationWithOptions(const plat::Value& object, unsigned options,
                                              plat::Error* error);

// The parsed value (mutable containers); null for empty input (without an error) and for text
// that does not parse (with the error, domain "NSCocoaErrorDomain", code 3840).
plat::Value zxu_jsonValue(std::string_view text);
plat::Value zxu_jsonValueWithError(std::string_view text, plat::Error* error);
plat::Value zxu_jsonValueWithOptions(std::string_view text, unsigned options, plat::Error* error);
plat::Value zxu_jsonValue(const plat::Data& data);
plat::Value zxu_jsonValueWithError(const plat::Data& data, plat::Error* error);
plat::Value zxu_jsonValueWithOptions(const plat::Data& data, unsigned options, plat::Error* error);
