#pragma once
// Percent-escaping and query strings as the HTTP client writes them (UTF-8).
//
// Query keys and values escape every character that may not stand in a URL query and also
// ":/?&=;+!@#$()',*"; keys keep "[", "]" and "." as they are, values escape "[" and "]".
// So a value keeps only ASCII letters, digits and "-._~".

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/PercentDecode.h"
#include "platform/base/Value.h"

namespace plat {

// Escapes every byte except ASCII letters, digits and the characters of `keep`.
std::string percentEscape(std::string_view text, std::string_view keep);
std::string percentEscapeQueryKey(std::string_view text);
std::string percentEscapeQueryValue(std::string_view text);
// One path segment: only ASCII letters, digits and "-._~" stay, and "." or ".." are escaped whole.
std::string percentEscapePathSegment(std::string_view text);
// percentDecode: platform/base/PercentDecode.h.

// The flattening of a parameter value into (field, value) pairs: a dictionary gives its keys in
// ascending order ("key" at the top, "outer[key]" below), a list gives "key[]" for each element,
// anything else one pair. A null value stands for a field without value.
std::vector<std::pair<std::string, Value>> queryStringPairs(const std::string& key, const Value& value);
// "field=value" for each pair joined with "&" ("field" alone for a null value).
std::string queryString(const Value& parameters);
// The text of a value inside a query: text itself, numbers as written, others as JSON.
std::string queryText(const Value& value);

}  // namespace plat
