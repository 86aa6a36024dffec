#pragma once
// The parts of a URL reference (RFC 3986), as the platform's URL components give them: text with
// characters a URL cannot hold unescaped (blanks, non-ASCII, quotes, angle brackets, ...) or with
// a broken percent escape does not parse. Scheme and host keep the case they were written in.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct KQPURLComponents {
  std::optional<std::string> scheme;
  std::optional<std::string> host;  // present when the text has an authority ("//")
  std::optional<int> port;
  std::string path;                  // percent-decoded
  std::string percentEncodedPath;    // as written
  std::optional<std::string> query;  // raw, without "?"
  std::optional<std::string> fragment;

  static std::optional<KQPURLComponents> parse(std::string_view text);

  // The query's items in order: name and value percent-decoded; an item without "=" has no value.
  std::vector<std::pair<std::string, std::optional<std::string>>> queryItems() const;
  // The path split at "/", without empty segments (so the leading "/" and a trailing one go).
  std::vector<std::string> pathSegments() const;
};

// Percent-decodes the text; nothing when an escape is broken.
std::optional<std::string> kqpPercentDecode(std::string_view text);
