#pragma once
// Whether a text is an IPv4 address as the system's parser reads it, and whether it lies in a
// private range. Private to the DNS module.
//
// TODO(foundation): replace with zxu_stringIsIPV4 / zxu_stringIsInternalIPV4 once the string
// helpers are on main.

#include <string_view>

namespace dns {

bool isIPv4Text(std::string_view text);
// 10.0.0.0/8, 172.16.0.0/12 or 192.168.0.0/16.
bool isPrivateIPv4Text(std::string_view text);
// Any IP literal: IPv4 as above, or IPv6 with or without brackets.
bool isIPText(std::string_view text);

}  // namespace dns
