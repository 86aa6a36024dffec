/*
 * Cuts the host and the URI for signing out of an address: the parser supplies host and port, and
 * the URI is whatever the original text holds after them, so its escapes and query stay as
 * written.
 */
#include "rest/NSURL+VXRHelper.h"

#include <algorithm>
#include <cctype>

#include "platform/net/URL.h"

namespace {

// Hosts compare without case: the parser may have lowered what the text spells in capitals.
std::size_t findIgnoringCase(std::string_view text, std::string_view what) {
  const auto at = std::search(text.begin(), text.end(), what.begin(), what.end(), [](char a, char b) {
    // tolower takes no negative values but EOF, and a non-ASCII char may be negative, hence the
    // casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

}  // namespace

std::string vxr_resourceHost(std::string_view url) {
  const auto parsed = plat::URL::parse(url);
  if (!parsed || parsed->host().empty()) return {};
  std::string host = parsed->isIPv6Literal() ? "[" + parsed->host() + "]" : parsed->host();
  if (parsed->port() >= 0) host += ":" + std::to_string(parsed->port());
  return host;
}

std::string vxr_resourceURI(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return {};
  // The search starts past the scheme, whose letters could match a short host: "s" would be found
  // inside "https". In "//s/x" it matches at 2 and leaves "/x".
  const std::string_view rest = url.substr(colon + 1);
  const std::string host = vxr_resourceHost(url);
  if (rest.empty() || host.empty()) return {};
  const std::size_t at = findIgnoringCase(rest, host);
  if (at == std::string_view::npos) return {};
  const std::string_view after = rest.substr(at + host.size());
  return after.empty() ? std::string("/") : std::string(after);
}
