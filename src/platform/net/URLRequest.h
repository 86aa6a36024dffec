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
  // A file downloaded without a size known beforehand.
  static constexpr std::int64_t kDefaultMaximumFileLength = 2ll * 1024 * 1024 * 1024;
  // The most a call may take as a whole, whatever its time-out.
  static constexpr double kDefaultMaximumCallInterval = 40;
  // A transfer slower than this, averaged over the window below, fails.
  static constexpr std::int64_t kDefaultMinimumTransferRate = 1024;
  static constexpr double kDefaultTransferRateWindow = 30;
  // A request that sends a body above this is a transfer whatever its pace says.
  static constexpr std::size_t kTransferBodyLength = 1024 * 1024;

  // The bound of requests that leave maximumBodyLength at 0 (a setting; 64 MiB unless changed),
  // and the one JSON callers put there (16 MiB unless changed).
  static std::int64_t defaultMaximumBodyLength();
  static void setDefaultMaximumBodyLength(std::int64_t bytes);
  static std::int64_t defaultMaximumJSONBodyLength();
  static void setDefaultMaximumJSONBodyLength(std::int64_t bytes);

  // The bound of a download to a file: the size it expects with a small margin, or `unknown` (a
  // bound suited to what it downloads) when that is not known (0 or less).
  static std::int64_t fileLengthBound(std::int64_t expectedLength,
                                      std::int64_t unknown = kDefaultMaximumFileLength);

  // How long a load may take. A call (an answer the app waits for, kept in memory) ends within
  // three times its time-out and never past maximumCallInterval(), redirects included. A transfer
  // (a download to a file, a picture, or a request sending a body above kTransferBodyLength) has no total:
  // it fails once it moves fewer than minimumTransferRate() bytes a second, averaged, for
  // transferRateWindow() seconds (or its time-out, when shorter). Both also fail after their
  // time-out without progress. The bounds are process settings (tests narrow them).
  enum class Pace { Call, Transfer };
  static double maximumCallInterval();
  static void setMaximumCallInterval(double seconds);
  static std::int64_t minimumTransferRate();
  static double transferRateWindow();
  static void setTransferRate(std::int64_t bytesPerSecond, double windowSeconds);

  URLRequest() = default;
  explicit URLRequest(std::string url, std::string method = "GET")
      : url(std::move(url)), httpMethod(std::move(method)) {}
  // The GET of a picture: a transfer, held to its rate, not a call's whole bound, since a large
  // picture on a slow network takes longer than any call may and would fail again at each try.
  // Every loader of pictures asks with it.
  static URLRequest picture(std::string url) {
    URLRequest request(std::move(url));
    request.pace = Pace::Transfer;
    return request;
  }

  std::string url;  // absolute text; may be empty or unparsable, which fails the load
  std::string httpMethod = "GET";
  HTTPHeaderFields headers;
  Data body;
  // Seconds without progress (connecting, or no bytes moving) before the load fails.
  double timeoutInterval = kDefaultTimeoutInterval;
  Pace pace = Pace::Call;
  // The pace that holds for this request (a large body makes it a transfer).
  Pace effectivePace() const { return body.size() > kTransferBodyLength ? Pace::Transfer : pace; }
  // The seconds a call may take as a whole (see Pace).
  double callInterval() const;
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
