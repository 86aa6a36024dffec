/*
 * Flattens a parameter tree into fields and writes them as an escaped URL query. queryString has
 * queryStringPairs open nested dictionaries and lists first and escapes only afterwards, so the
 * brackets built into a field name survive while "&" or "=" inside a name or value cannot pass for
 * a separator. Nothing is shared between calls, and escaping works byte by byte, so one UTF-8
 * character may become several escapes.
 */
#include "platform/net/URLEncoding.h"

namespace plat {
namespace {

constexpr std::string_view kUnreserved = "-._~";

bool isAlnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string percentEscape(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Without the cast a byte from 0x80 up could be negative and index outside kHex. As unsigned,
    // 0xE4 gives the digits 14 and 4: "%E4".
    const auto c = static_cast<unsigned char>(ch);
    if (isAlnum(c) || keep.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string percentEscapeQueryKey(std::string_view text) {
  return percentEscape(text, "-._~[]");
}
std::string percentEscapeQueryValue(std::string_view text) {
  return percentEscape(text, kUnreserved);
}
std::string percentEscapePathSegment(std::string_view text) {
  // "." and ".." would still be read as the folder itself or its parent: escaped whole, they
  // stay one segment of their own.
  if (text == "." || text == "..") return percentEscape(text, "");
  return percentEscape(text, kUnreserved);
}

std::string queryText(const Value& value) {
  if (value.isString()) return *value.asString();
  if (value.isNumber()) return value.stringValue();
  return value.toJSON();
}

std::vector<std::pair<std::string, Value>> queryStringPairs(const std::string& key, const Value& value) {
  std::vector<std::pair<std::string, Value>> pairs;
  if (value.isDictionary()) {
    for (const auto& [name, inner] : value.dictionaryItems()) {  // std::map: ascending keys
      // The empty key marks the top level. {"a": {"b": 1, "c": [2, 3]}} gives a[b]=1, a[c][]=2 and
      // a[c][]=3; an empty dictionary or list adds no pair.
      auto nested = queryStringPairs(key.empty() ? name : key + "[" + name + "]", inner);
      pairs.insert(pairs.end(), std::make_move_iterator(nested.begin()),
                   std::make_move_iterator(nested.end()));
    }
  } else if (value.isArray()) {
    for (const auto& element : value.arrayItems()) {
      auto nested = queryStringPairs(key + "[]", element);
      pairs.insert(pairs.end(), std::make_move_iterator(nested.begin()),
                   std::make_move_iterator(nested.end()));
    }
  } else {
    pairs.emplace_back(key, value);
  }
  return pairs;
}

std::string queryString(const Value& parameters) {
  std::string out;
  for (const auto& [field, value] : queryStringPairs("", parameters)) {
    if (!out.empty()) out += '&';
    out += percentEscapeQueryKey(field);
    if (!value.isNull()) {
      out += '=';
      out += percentEscapeQueryValue(queryText(value));
    }
  }
  return out;
}

}  // namespace plat
