#pragma once
// DNS optimisation for the whole process: plain http requests to named hosts may be sent to an
// address resolved through the app's own DNS servers, with a "Host" field naming the host.
//
// The global switch and the white list live under one lock. The rewrite itself happens when a
// request is loaded, in the URL protocol that the switch registers: requests marked with
// "Vqj_dns_optimize: enable", and plain http requests to white-listed hosts, are sent to the
// resolved address. https requests and requests to IP addresses are never rewritten.
//
// The resolvers are a setting: "114.114.114.114", then "8.8.8.8" by default; tests point it at a
// fake server on 127.0.0.1.

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLRequest.h"

inline constexpr const char* kZXUDNSServerAddress114 = "114.114.114.114";
inline constexpr const char* kZXUDNSServerAddress8 = "8.8.8.8";

class ZXUDNSOptimizer {
 public:
  static constexpr const char* kErrorDomain = "com.jw.ZXUDNSOptimizerErrorDomain";
  static constexpr const char* kMarkHeader = "Vqj_dns_optimize";
  static constexpr const char* kMarkValue = "enable";
  enum ErrorCode : long long { kErrorNoHost = 0, kErrorHostNotInURL = 1, kErrorNoAddress = 2 };

  // Stores the flag, then unregisters and registers the URL protocol again (whatever the value).
  static void setGlobalDisableDNSOptimize(bool disable);
  static bool isGlobalDisableDNSOptimize();
  static void registerURLProtocol();
  static void unregisterURLProtocol();
  // The URL protocol that the switch registers; the HTTP layer installs its own at start-up.
  static void setURLProtocol(std::shared_ptr<plat::URLProtocol> protocol);

  // A scheme "http" (without case), a host, and the host no IP address.
  static bool canOptimizeDNS(const plat::URLRequest& request);
  static void enableDNSOptimizeRequestWithRequest(plat::URLRequest& request);
  static bool isEnableDNSOptimizeWithRequest(const plat::URLRequest& request);

  // Empty texts and IP addresses are ignored.
  static void addDNSOptimizeURL(const std::string& host);
  static void removeDNSOptimizeURL(const std::string& host);
  static bool isInWhiteList(const std::string& host);
  static std::set<std::string> whiteList();

  // Sends the request to the host's resolved address: the URL's host is replaced through a URL
  // parser (port, path and query kept) and "Host" names the host, with its port when that is not
  // the scheme's default. Fails (request unchanged) with code 0 without host, 1 when the URL
  // refuses the address, 2 when no address is found.
  static bool redirectHostWithRequset(plat::URLRequest& request, plat::Error* error = nullptr);

  // The cached entity's preferred address while valid, else a lookup on each configured server
  // in turn; "" when none answers.
  static std::string getBetterHostByName(const std::string& host);
  // Nothing for an empty host; otherwise the cached or looked-up addresses, or an empty list.
  static std::optional<std::vector<std::string>> getIPsAddressWithDomain(const std::string& host);

  // How long one look-up may take over all the resolvers together (a setting, 5 s by default);
  // when it runs out the look-up answers as if no resolver had answered.
  static constexpr std::chrono::milliseconds kDefaultLookupTimeout{5000};
  static void setLookupTimeout(std::chrono::milliseconds timeout);
  static std::chrono::milliseconds lookupTimeout();

  // The resolvers asked, in order.
  static void setDNSServerAddresses(std::vector<std::string> servers);
  static std::vector<std::string> dnsServerAddresses();

  // Back to the start of the process: switch on but protocol unregistered, white list empty,
  // default resolvers and look-up time-out, empty host cache (tests).
  static void reset();
};
