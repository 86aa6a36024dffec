#pragma once
// Whether a text is an IP literal: IPv4 as the system's parser reads it, or IPv6 with or without
// brackets. Private to the DNS module.

#include <string_view>

namespace dns {

bool isIPText(std::string_view text);

}  // namespace dns
