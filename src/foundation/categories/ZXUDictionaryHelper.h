#pragma once
// Null-safe reads of a dictionary: the way server answers are read. A receiver that is not a
// dictionary has no values.

#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// Whether the key has a value; a null value counts as present.
bool zxu_containObject(const plat::Value& dictionary, std::string_view key);

// The value; null for no value and for a null value. A null value is also logged at error level
// as "<:<address> zxu_safeObjectForKey:<key>> call:[<class> <function>]:<line> occur NSNull
// object", naming the caller.
plat::Value zxu_safeObjectForKey(const plat::Value& dictionary, std::string_view key,
                                 const std::source_location& caller = std::source_location::current());
// zxu_safeObjectForKey, or `fallback` when that gives null.
plat::Value zxu_safeObjectForKey(const plat::Value& dictionary, std::string_view key,
                                 const plat::Value& fallback,
                                 const std::source_location& caller = std::source_location::current());

// A number as it is; text read by the device locale's decimal format (null when it is not a
// number); anything else null.
plat::Value zxu_safeNumberObjectForKey(const plat::Value& dictionary, std::string_view key);
// Text as it is; a number as its decimal text; anything else nothing.
std::optional<std::string> zxu_safeStringObjectForKey(const plat::Value& dictionary, std::string_view key);
