#pragma once
// A parsed absolute URL (http, https and the like). Parsing, resolving a reference against a base
// and changing one component go through a real URL parser, so hosts, ports, IPv6 literals and
// percent-escapes are read the way the network layer reads them.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class URL {
 public:
  // An absolute URL, or nothing when the text is not one.
  static std::optional<URL> parse(std::string_view text);
  // `reference` read relative to `base` (an absolute reference stands for itself).
  static std::optional<URL> resolve(std::string_view reference, const URL& base);

  const std::string& absoluteString() const { return parts_->text; }
  // Lower-case scheme as the parser keeps it ("http"); `rawScheme` as written in the text.
  const std::string& scheme() const { return parts_->scheme; }
  std::string rawScheme() const;
  // The host without brackets around IPv6 literals; empty when there is none.
  const std::string& host() const { return parts_->host; }
  bool isIPv6Literal() const { return parts_->ipv6; }
  // The port written in the URL, or -1.
  int port() const { return parts_->port; }
  // The port in use: the written one, else the scheme's default (80, 443), else -1.
  int effectivePort() const;
  const std::string& path() const { return parts_->path; }
  const std::string& query() const { return parts_->query; }  // without "?"
  const std::string& fragment() const { return parts_->fragment; }
  // "host" or "host:port" (brackets kept for IPv6) as a "Host" header names it; the port only
  // when it is not the scheme's default.
  std::string authority() const;

  // The same URL with another host (the rest kept), or nothing when the host is refused.
  std::optional<URL> withHost(std::string_view host) const;

  friend bool operator==(const URL& a, const URL& b) { return a.parts_->text == b.parts_->text; }

 private:
  // What the parser found, never changed once made: a URL is read again and again on a
  // request's way out, and its copies share one block.
  struct Parts {
    std::string text;
    std::string original;
    std::string scheme;
    std::string host;
    bool ipv6 = false;
    int port = -1;
    std::string path;
    std::string query;
    std::string fragment;
  };

  explicit URL(std::shared_ptr<const Parts> parts) : parts_(std::move(parts)) {}
  static std::optional<URL> parseText(std::string_view text);
  static std::optional<URL> resolveText(std::string_view reference, const URL& base);
  static std::optional<URL> fromHandle(void* handle, std::string_view original);

  std::shared_ptr<const Parts> parts_;
};

}  // namespace plat
