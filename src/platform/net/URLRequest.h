#pragma once
// A URL request as the platform's loading system takes it: the URL text, the method, header
// fields, the body, the time-out and properties that the loading system keeps on the request
// (URL protocols mark the copies they send with them; they are never sent).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/net/HTTPHeaderFields.h"
#include "platform/net/URL.h"

namespace plat {

struct URLRequest {
  static constexpr double kDefaultTimeoutInterval = 60;
  static constexpr std::int64_t kDefaultMaximumBodyLength = 64ll * 1024 * 1024;
  // Answers the app reads whole into a parsed tree (JSON) get a smaller bound.
  static constexpr std::int64_t kDefaultMaximumJSONBodyLength = 16ll * 1024 * 1024;
  static constexpr std::int64_t kUnboundedBody = -1;

  // The bound of requests that leave maximumBodyLength at 0 (a setting; 64 MiB unless changed),
  // and the one JSON callers put there (16 MiB unless changed).
  static std::int64_t defaultMaximumBodyLength();
  static void setDefaultMaximumBodyLength(std::int64_t bytes);
  static std::int64_t defaultMaximumJSONBodyLength();
  static void setDefaultMaximumJSONBodyLength(std::int64_t bytes);

  URLRequest() = default;
  explicit URLRequest(std::string url, std::string method = "GET")
      : url(std::move(url)), httpMethod(std::move(method)) {}

  std::string url;  // absolute text; may be empty or unparsable, which fails the load
  std::string httpMethod = "GET";
  HTTPHeaderFields headers;
  Data body;
  // Seconds without progress (connecting, or no bytes moving) before the load fails.
  double timeoutInterval = kDefaultTimeoutInterval;
  bool httpShouldHandleCookies = true;  // there is no cookie storage: kept for callers that read it
  // Accept any TLS certificate and host name (a test server's self-signed certificate).
  bool allowsInvalidCertificates = false;
  // The most body bytes an answer may bring, counted as they arrive and after decoding, the
  // bodies of the redirects it went through included: more fails the load with
  // kURLErrorDataLengthExceedsMaximum and drops what it held. 0: the default above;
  // kUnboundedBody: no bound (a download to a file that is bounded otherwise).
  std::int64_t maximumBodyLength = 0;
  // The bound that holds for this request; `fallback` (when not 0) stands for a 0 of its own.
  std::int64_t effectiveMaximumBodyLength(std::int64_t fallback = 0) const;
  Value properties;  // dictionary of the loading system's request properties
  // The address of the page a web view loads this request for ("" outside web views); a
  // sub-frame's request names its page here.
  std::string mainDocumentURL;

  // Set once by whoever puts a credential into the request (a password, a code or a token in its
  // body or address, a session): the service hosts it may go to, as CredentialPolicy matches them.
  // The loading system applies the credential rule to every hop of a request so marked, redirects
  // included: a hop to another host, or over a transport the rule refuses, is never sent and the
  // load fails with kURLErrorSecureConnectionRequired. A redirect keeps the mark.
  std::optional<std::vector<std::string>> credentialHosts;
  void markCarriesCredential(std::vector<std::string> serviceHosts) {
    credentialHosts = std::move(serviceHosts);
  }

  std::optional<URL> parsedURL() const { return URL::parse(url); }

  // The value of a header field, or "" (names compare without case).
  std::string valueForHTTPHeaderField(std::string_view name) const;
  bool hasHTTPHeaderField(std::string_view name) const;
  // Sets (or, with an empty value, removes) a header field.
  void setValue(std::string_view value, std::string_view field);
  // Appends to an existing value with ",", as the platform does.
  void addValue(std::string_view value, std::string_view field);

  const Value& property(std::string_view key) const { return properties[key]; }
  void setProperty(const std::string& key, Value value) { properties[key] = std::move(value); }
  void removeProperty(std::string_view key) { properties.erase(key); }
};

}  // namespace plat
