#pragma once
// Header fields of a request or response: names compare without regard to case and keep the
// spelling they were first set with.

#include <map>
#include <string>
#include <string_view>

namespace plat {

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

using HTTPHeaderFields = std::map<std::string, std::string, CaseInsensitiveLess>;

// Whether two field names are the same name (ASCII letters compared without case).
bool sameFieldName(std::string_view a, std::string_view b);

}  // namespace plat
