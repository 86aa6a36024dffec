/*
 * Splits a URL reference into its parts and reads query items and path segments back out of them.
 * parse peels the text from the outside in: fragment, then query, then scheme and authority, with
 * the remainder as the path. Each part's characters are checked as it is cut, and the first bad
 * one ends the parse without a result. The query and the encoded path are kept undecoded, so that
 * queryItems and pathSegments can split at real delimiters before they decode.
 */
#include "container/KQPURLComponents.h"

#include <cctype>

#include "platform/base/PercentDecode.h"

namespace {

bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(unsigned char c) {
  switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
      return true;
    default:
      return false;
  }
}
bool isHex(unsigned char c) {
  return std::isxdigit(c) != 0;
}

// Every character is allowed in the component, and every "%" starts a whole escape.
bool validComponent(std::string_view text, std::string_view extra) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '%') {
      // Two more characters must follow the "%". For "%4" the index is 0 and the size 2, so 0 + 2
      // >= 2 rejects the text before anything past its end is read.
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
      i += 2;
      continue;
    }
    if (isUnreserved(c) || isSubDelim(c) || extra.find(static_cast<char>(c)) != std::string_view::npos)
      continue;
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> kqpPercentDecode(std::string_view text) {
  return plat::percentDecode(text);
}

std::optional<KQPURLComponents> KQPURLComponents::parse(std::string_view text) {
  KQPURLComponents parts;
  std::string_view rest = text;

  // Fragment and query first: each starts at its first delimiter.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    // The fragment is cut before the query because a "?" after "#" belongs to the fragment:
    // "a#b?c" gives fragment "b?c" and no query. A second "#" is refused, and a trailing "#" gives
    // a fragment that is present but empty.
    const auto fragment = rest.substr(hash + 1);
    if (!validComponent(fragment, ":@/?")) return std::nullopt;
    parts.fragment = std::string(fragment);
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    const auto query = rest.substr(question + 1);
    if (!validComponent(query, ":@/?")) return std::nullopt;
    parts.query = std::string(query);
    rest = rest.substr(0, question);
  }

  // A scheme is what stands before a ":" that comes before any "/".
  const auto colon = rest.find(':');
  const auto slash = rest.find('/');
  // In "//h:80/a" the slash comes before the colon, so no scheme is read, while "h:80" reads as
  // scheme "h" and path "80".
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
    const auto scheme = rest.substr(0, colon);
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return std::nullopt;
    for (const char c : scheme) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
        return std::nullopt;
    }
    parts.scheme = std::string(scheme);
    rest = rest.substr(colon + 1);
  }

  if (rest.substr(0, 2) == "//") {
    rest = rest.substr(2);
    const auto end = rest.find('/');
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    // User information is checked and then dropped, as the result has no field for it. Cutting at
    // the last "@" leaves an earlier one in the checked text, where it fails.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
      if (!validComponent(authority.substr(0, at), ":")) return std::nullopt;
      authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    // A bracketed host has colons of its own, so the port is sought only after "]": "[::1]:80"
    // gives host "[::1]", brackets kept, and port 80.
    if (!authority.empty() && authority.front() == '[') {
      const auto close = authority.find(']');
      if (close == std::string_view::npos) return std::nullopt;
      host = authority.substr(0, close + 1);
      const auto after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after.front() != ':') return std::nullopt;
        port = after.substr(1);
      }
      if (!validComponent(host.substr(1, host.size() - 2), ":")) return std::nullopt;
    } else {
      if (const auto c = authority.rfind(':'); c != std::string_view::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c + 1);
      }
      if (!validComponent(host, "")) return std::nullopt;
    }
    for (const char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    // An empty port, as in "h:", leaves the field unset. The five-digit limit keeps std::stoi
    // within a 32-bit int, so it cannot throw for overflow.
    if (!port.empty()) {
      if (port.size() > 5) return std::nullopt;
      parts.port = std::stoi(std::string(port));
    }
    const auto decodedHost = kqpPercentDecode(host);
    if (!decodedHost) return std::nullopt;
    parts.host = *decodedHost;
  }

  if (!validComponent(rest, ":@/")) return std::nullopt;
  const auto path = kqpPercentDecode(rest);
  if (!path) return std::nullopt;
  parts.path = *path;
  parts.percentEncodedPath = std::string(rest);
  return parts;
}

// For "a=1&b&c=" the items are a with "1", b with no value and c with an empty value. Only the
// first "=" splits, so "a=b=c" gives a the value "b=c". An empty but present query yields one item
// with an empty name.
std::vector<std::pair<std::string, std::optional<std::string>>> KQPURLComponents::queryItems() const {
  std::vector<std::pair<std::string, std::optional<std::string>>> items;
  if (!query) return items;
  std::string_view rest = *query;
  while (true) {
    const auto amp = rest.find('&');
    const auto piece = rest.substr(0, amp);
    const auto eq = piece.find('=');
    // parse refuses broken escapes, but query is a public field that can be set directly; text
    // that does not decode is then returned as written.
    auto name = kqpPercentDecode(piece.substr(0, eq)).value_or(std::string(piece.substr(0, eq)));
    std::optional<std::string> value;
    if (eq != std::string_view::npos) {
      const auto raw = piece.substr(eq + 1);
      value = kqpPercentDecode(raw).value_or(std::string(raw));
    }
    items.emplace_back(std::move(name), std::move(value));
    if (amp == std::string_view::npos) break;
    rest = rest.substr(amp + 1);
  }
  return items;
}

std::vector<std::string> KQPURLComponents::pathSegments() const {
  std::vector<std::string> segments;
  // Splitting comes before decoding so that an escaped slash stays inside its segment: "/a%2Fb/c"
  // gives "a/b" and "c". The decoded path would give three segments.
  std::string_view rest = percentEncodedPath;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const auto piece = rest.substr(0, slash);
    if (!piece.empty()) segments.push_back(kqpPercentDecode(piece).value_or(std::string(piece)));
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  return segments;
}
