#pragma once
// Lookups of one host on one DNS server. A successful lookup replaces the host's entry in the
// shared cache; lookups never read the cache (the optimiser does that before them).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class ZXUNSLookup {
 public:
  ZXUNSLookup() = default;
  // `server`: dotted IPv4, optionally with ":port". Empty means the first configured resolver.
  explicit ZXUNSLookup(std::string server) : dnsServerAddress_(std::move(server)) {}
  static ZXUNSLookup initWithDNSServer(std::string server) { return ZXUNSLookup(std::move(server)); }

  using Deadline = std::optional<std::chrono::steady_clock::time_point>;
  // The entity's preferred address (`batterIP`), or "". Nothing answered by `deadline` fails.
  std::string getIPAddressWithDomain(const std::string& host, Deadline deadline = std::nullopt) const;
  // The entity's addresses, or nothing.
  std::optional<std::vector<std::string>> getIPsAddressWithDomain(const std::string& host,
                                                                  Deadline deadline = std::nullopt) const;

  const std::string& dnsServerAddress() const { return dnsServerAddress_; }
  void setDnsServerAddress(std::string server) { dnsServerAddress_ = std::move(server); }

 private:
  std::string server() const;
  std::string dnsServerAddress_;
};
