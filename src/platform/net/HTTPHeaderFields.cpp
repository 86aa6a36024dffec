#include "platform/net/HTTPHeaderFields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plat {
namespace {

// ASCII letters only: field names are tokens, and a locale must not change how they compare.
constexpr unsigned char folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// The media type of a "Content-Type" value ("Application/JSON; charset=utf-8" -> "Application/JSON"),
// without the spaces around it.
std::string_view mediaType(std::string_view value) {
  value = value.substr(0, value.find(';'));
  const auto first = value.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = value.find_last_not_of(" \t");
  return value.substr(first, last - first + 1);
}

// Whether two values of a field of one value say the same: a content type is its media type
// (case and parameters aside, which a server may give once and not again), any other field its
// value as written.
bool sameOneValue(std::string_view name, std::string_view a, std::string_view b) {
  if (sameFieldName(name, "Content-Type")) return sameFieldName(mediaType(a), mediaType(b));
  return a == b;
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  const std::size_t common = std::min(a.size(), b.size());
  // Names met in one message mostly share long prefixes ("Content-"): equal spans are passed
  // over eight bytes at a time, and only the span that differs is folded byte by byte.
  std::size_t i = 0;
  for (; i + 8 <= common; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) break;
  }
  for (; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const unsigned char x = folded(a[i]);
    const unsigned char y = folded(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

bool HTTPHeaderFields::holdsOneValue(std::string_view name) {
  return sameFieldName(name, "Location") || sameFieldName(name, "Content-Length") ||
         sameFieldName(name, "Content-Type");
}

HTTPHeaderFields HTTPHeaderFields::joined(std::vector<value_type> arrived, std::string* conflicting) {
  const auto byName = [](const value_type& a, const value_type& b) { return less(a.first, b.first); };
  // Both orders are stable, so a repeated name's values stay in the order they came. A usual head
  // is sorted in place; only a long one takes the merge sort's buffer.
  if (arrived.size() <= 16) {
    for (auto it = arrived.begin(); it != arrived.end(); ++it)
      std::rotate(std::upper_bound(arrived.begin(), it, *it, byName), it, it + 1);
  } else {
    std::stable_sort(arrived.begin(), arrived.end(), byName);
  }
  auto kept = arrived.begin();
  for (auto it = arrived.begin(); it != arrived.end(); ++it) {
    if (kept != arrived.begin() && !byName(*(kept - 1), *it)) {
      auto& first = *(kept - 1);
      if (!holdsOneValue(first.first)) {
        first.second.append(", ").append(it->second);
      } else if (!sameOneValue(first.first, first.second, it->second) && conflicting &&
                 conflicting->empty()) {
        *conflicting = first.first;
      }
    } else {
      if (kept != it) *kept = std::move(*it);
      ++kept;
    }
  }
  arrived.erase(kept, arrived.end());
  HTTPHeaderFields fields;
  fields.fields_ = std::move(arrived);
  return fields;
}

bool sameFieldName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && folded(a[i]) != folded(b[i])) return false;
  }
  return true;
}

}  // namespace plat
