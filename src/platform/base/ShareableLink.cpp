#include "platform/base/ShareableLink.h"

#include <algorithm>
#include <optional>

#include "platform/base/CredentialNames.h"
#include "platform/base/Text.h"

namespace plat {
namespace {

// How deep an address is read inside the values of another (an address in a value of an address
// in a value ...). A value still nested past it is not shared: what it holds cannot be told.
constexpr int kMaxDepth = 4;

std::string shareable(std::string_view link, int depth);

// A browser reads a backslash in an address as a slash: "\\user:password@host" and
// "https:\\user:password@host" name a password as the slash forms do.
bool isSlash(char c) {
  return c == '/' || c == '\\';
}

bool startsWithSlashes(std::string_view text) {
  return text.size() >= 2 && isSlash(text[0]) && isSlash(text[1]);
}

// Where the ":" of "scheme://" (either slash) stands, or npos.
std::size_t schemeColon(std::string_view text) {
  for (auto colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon + 1))
    if (startsWithSlashes(text.substr(colon + 1))) return colon;
  return std::string_view::npos;
}

// Whether a value reads as an address of its own, or a route with its query: what follows its
// "?" or "#" are items of their own, which may carry a credential, and an address with its
// scheme or without one ("//user:password@host/...") may name a password in its user-info.
bool readsAsAddress(std::string_view value) {
  return value.find_first_of("?#") != std::string_view::npos ||
         schemeColon(value) != std::string_view::npos || startsWithSlashes(value);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form text's reading of escapes: "+" a blank, "%XX" its byte. A malformed escape stays as
// written rather than hiding what follows it.
std::string formDecoded(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      plain += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
      plain += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      plain += c;
    }
  }
  return plain;
}

// Every byte but the unreserved ones escaped: a value put back as one value of a query.
std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

// A value as it may be shared: an address in it (plain, or escaped once or more) without its
// credentials, the rest as written. Nothing when it is nested too deep to be read.
std::optional<std::string> shareableValue(std::string_view value, int depth) {
  const bool holdsMore = readsAsAddress(value) || value.find('%') != std::string_view::npos;
  if (!holdsMore) return std::string(value);
  if (depth >= kMaxDepth) return std::nullopt;
  if (readsAsAddress(value)) return shareable(value, depth + 1);
  const std::string decoded = formDecoded(value);
  if (decoded == value) return std::string(value);
  const auto inner = shareableValue(decoded, depth + 1);
  if (!inner) return std::nullopt;
  return *inner == decoded ? std::string(value) : escaped(*inner);
}

// One item ("name=value", "name") as it may be shared, or nothing when it goes: a credential's,
// or one whose value cannot be read.
std::optional<std::string> shareableItem(std::string_view item, int depth) {
  if (item.empty() || isCredentialItem(item)) return std::nullopt;
  const auto equals = item.find('=');
  if (equals == std::string_view::npos) return std::string(item);
  const auto value = shareableValue(item.substr(equals + 1), depth);
  if (!value) return std::nullopt;
  return std::string(item.substr(0, equals + 1)) + *value;
}

// Items split at any of `separators`, those kept joined by the separators they stood after (the
// first kept by none).
std::string keptItems(std::string_view items, std::string_view separators, int depth) {
  std::string kept;
  char before = 0;
  while (true) {
    const auto next = items.find_first_of(separators);
    if (const auto item = shareableItem(items.substr(0, next), depth)) {
      if (!kept.empty()) kept += before;
      kept += *item;
    }
    if (next == std::string_view::npos) break;
    before = items[next];
    items.remove_prefix(next + 1);
  }
  return kept;
}

// Appends `separator` and the items kept, when any is.
void appendKept(std::string& shared, char separator, std::string_view items, std::string_view separators,
                int depth) {
  const std::string kept = keptItems(items, separators, depth);
  if (!kept.empty()) shared.append(1, separator).append(kept);
}

// The path with its segments' parameters ("/app;jsessionid=..;v=2") that name a credential
// left out; a session carried there signs in whoever opens the link.
void appendPath(std::string& shared, std::string_view path) {
  while (true) {
    const auto slash = path.find_first_of("/\\");
    const std::string_view segment = path.substr(0, slash);
    const auto semicolon = segment.find(';');
    shared.append(segment.substr(0, semicolon));
    for (auto parameters = segment.substr(std::min(semicolon, segment.size())); !parameters.empty();) {
      parameters.remove_prefix(1);
      const auto parameter = parameters.substr(0, parameters.find(';'));
      if (!isCredentialItem(parameter)) shared.append(";").append(parameter);
      parameters.remove_prefix(parameter.size());
    }
    if (slash == std::string_view::npos) return;
    shared += path[slash];
    path.remove_prefix(slash + 1);
  }
}

std::string shareable(std::string_view link, int depth) {
  std::string_view rest = link;
  std::string shared;
  // The user-info of "scheme://user:password@host" and of the same address without its scheme
  // ("//user:password@host"), with either slash, goes: it is a password in the address. A mail
  // address's "@" names its recipient.
  const auto scheme = startsWithSlashes(rest) ? 0 : schemeColon(rest);
  if (scheme != std::string_view::npos) {
    const auto slashes = scheme == 0 && startsWithSlashes(rest) ? 0 : scheme + 1;
    const bool mail = text::equalsIgnoringCase(rest.substr(0, scheme), "mailto");
    shared.append(rest.substr(0, slashes + 2));
    rest.remove_prefix(slashes + 2);
    const auto authorityEnd = rest.find_first_of("/\\?#");
    const auto at = rest.substr(0, authorityEnd).rfind('@');
    if (at != std::string_view::npos && !mail) rest.remove_prefix(at + 1);
  }
  const auto hash = rest.find('#');
  const std::string_view fragment =
      hash == std::string_view::npos ? std::string_view() : rest.substr(hash + 1);
  rest = rest.substr(0, hash);
  const auto question = rest.find('?');
  appendPath(shared, rest.substr(0, question));
  // A "?" inside the query belongs to a value (an address given as one), read as an address.
  // Items end at each "&" and at each ";", which forms also take as the separator.
  if (question != std::string_view::npos) appendKept(shared, '?', rest.substr(question + 1), "&;", depth);
  if (hash == std::string_view::npos) return shared;
  if (fragment.empty()) return shared + "#";
  // A page's route ("#/x", "#!/x", "#top") keeps its query after the fragment's "?"; a fragment
  // that begins with an item (a sign-in answers with its token there) is items throughout. Either
  // way an item ends at the next "&", ";" or "?", wherever the "?" stands.
  const auto routeEnd = fragment.find('?');
  const std::string_view route = fragment.substr(0, routeEnd);
  if (route.find('=') == std::string_view::npos) {
    shared.append("#").append(route);
    if (routeEnd != std::string_view::npos)
      appendKept(shared, '?', fragment.substr(routeEnd + 1), "&;?", depth);
  } else {
    appendKept(shared, '#', fragment, "&;?", depth);
  }
  return shared;
}

}  // namespace

std::string shareableLink(std::string_view link) {
  return shareable(link, 0);
}

}  // namespace plat
