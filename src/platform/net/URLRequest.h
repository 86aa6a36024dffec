#pragma once
// A URL request as the platform's loading system takes it: the URL text, the method, header
// fields, the body, the time-out and properties that the loading system keeps on the request
// (URL protocols mark the copies they send with them; they are never sent).

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"
#include "platform/net/HTTPHeaderFields.h"
#include "platform/net/URL.h"

namespace plat {

struct URLRequest {
  static constexpr double kDefaultTimeoutInterval = 60;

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
  Value properties;  // dictionary of the loading system's request properties
  // The address of the page a web view loads this request for ("" outside web views); a
  // sub-frame's request names its page here.
  std::string mainDocumentURL;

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
