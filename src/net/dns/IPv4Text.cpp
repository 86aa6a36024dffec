#include "net/dns/IPv4Text.h"

#include <arpa/inet.h>

#include <string>

#include "foundation/categories/ZXUStringHelper.h"

namespace dns {
namespace {

// Four decimal parts of 0 to 255 without leading zeros ("127.0.0.1"): the common form, which the
// system's parser reads the same way; every other text goes to that parser.
bool isPlainDottedQuad(std::string_view text) {
  int parts = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    int value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3) {
      value = value * 10 + (text[i] - '0');
      ++i;
    }
    const std::size_t digits = i - start;
    if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0')) return false;
    if (++parts > 4) return false;
    if (i == text.size()) break;
    if (text[i] != '.') return false;
    ++i;
    if (i == text.size()) return false;
  }
  return parts == 4;
}

// Whether the text holds only characters of IP literals in the forms the parsers read; the IPv4
// parser also ends its reading at white space, and what follows that is not looked at here.
bool mayBeIPText(std::string_view text) {
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return true;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != '.' && c != ':' && c != 'x' && c != 'X' && c != '[' && c != ']') return false;
  }
  return true;
}

}  // namespace

bool isIPText(std::string_view text) {
  if (isPlainDottedQuad(text)) return true;
  if (!mayBeIPText(text)) return false;
  if (zxu_stringIsIPV4(text)) return true;
  std::string copy(text);
  if (copy.size() >= 2 && copy.front() == '[' && copy.back() == ']') copy = copy.substr(1, copy.size() - 2);
  in6_addr address{};
  return inet_pton(AF_INET6, copy.c_str(), &address) == 1;
}

}  // namespace dns
