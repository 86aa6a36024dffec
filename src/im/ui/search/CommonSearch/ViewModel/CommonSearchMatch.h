#pragma once
// The one text test of the search sources: the lower-cased text contains the lower-cased keyword.

#include <string_view>

#include "platform/base/Text.h"

inline bool commonSearchContains(std::string_view text, std::string_view keyword) {
  if (text.empty()) return false;
  return plat::text::lowercase(text).find(plat::text::lowercase(keyword)) != std::string::npos;
}
