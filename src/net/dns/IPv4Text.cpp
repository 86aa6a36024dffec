#include "net/dns/IPv4Text.h"

#include <arpa/inet.h>

#include <string>

#include "foundation/categories/ZXUStringHelper.h"

namespace dns {

bool isIPText(std::string_view text) {
  if (zxu_stringIsIPV4(text)) return true;
  std::string copy(text);
  if (copy.size() >= 2 && copy.front() == '[' && copy.back() == ']') copy = copy.substr(1, copy.size() - 2);
  in6_addr address{};
  return inet_pton(AF_INET6, copy.c_str(), &address) == 1;
}

}  // namespace dns
