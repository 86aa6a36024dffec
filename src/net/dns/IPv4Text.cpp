#include "net/dns/IPv4Text.h"

#include <arpa/inet.h>

#include <string>

namespace dns {

bool isIPv4Text(std::string_view text) {
  if (text.empty()) return false;
  const std::string copy(text);
  in_addr address{};
  return inet_aton(copy.c_str(), &address) != 0;
}

bool isPrivateIPv4Text(std::string_view text) {
  if (!isIPv4Text(text)) return false;
  const std::string copy(text);
  in_addr address{};
  inet_aton(copy.c_str(), &address);
  const std::uint32_t value = ntohl(address.s_addr);
  return (value >> 24) == 10 || (value >> 20) == (172u << 4 | 1u) || (value >> 16) == (192u << 8 | 168u);
}

bool isIPText(std::string_view text) {
  if (isIPv4Text(text)) return true;
  std::string copy(text);
  if (copy.size() >= 2 && copy.front() == '[' && copy.back() == ']') copy = copy.substr(1, copy.size() - 2);
  in6_addr address{};
  return inet_pton(AF_INET6, copy.c_str(), &address) == 1;
}

}  // namespace dns
