#include "platform/net/HTTPHeaderFields.h"

#include <algorithm>

namespace plat {
namespace {

// ASCII letters only: field names are tokens, and a locale must not change how they compare.
constexpr unsigned char folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const unsigned char x = folded(a[i]);
    const unsigned char y = folded(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace plat
