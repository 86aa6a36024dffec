#pragma once
// The access-server address of each environment and the choice of the address for each
// connection attempt: the configured host (resolved through the address helper), or, where the
// environment has one, an entry of its fallback list, remembering the address that last worked.
// Used only on the service queue.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct IMURL {
  std::string host;  // a host name, an IP text, or for the configured server a "http://" URL
  std::uint16_t port = 0;

  static IMURL urlWithHost(std::string host, std::uint16_t port = 0) { return IMURL{std::move(host), port}; }
  friend bool operator==(const IMURL&, const IMURL&) = default;
};

class IMEnvironment {
 public:
  // The production environment, whose entry every unknown environment uses.
  static constexpr int kProduction = 8;

  // The access server of the current environment (the container's environment number).
  static IMURL imsHost();
  static IMURL imsHost(int environment);
  // The fallback addresses tried after the configured one (environments 5 and 8).
  static std::vector<IMURL> fallbackHosts(int environment);

  // Settings: the access server and fallback list of an environment.
  static void setImsHost(int environment, IMURL url);
  static void setFallbackHosts(int environment, std::vector<IMURL> hosts);
  // Back to the shipped values.
  static void resetSettings();
};

class IMHostProvider {
 public:
  // Turns "http://host:port" into the address to connect to; nothing when it cannot.
  using Resolver = std::function<std::optional<IMURL>(const std::string& url)>;

  explicit IMHostProvider(int environment);
  IMHostProvider();

  IMURL getAvailableURL();
  void increaseRetryIndex();
  void setAvailableHost(const std::string& host, std::uint16_t port);
  void resetRetryIndex() { retryIndex_ = 0; }
  // The configured address made connectable: resolved, or with the scheme stripped.
  IMURL lookupIMHost() const;

  // The address helper every provider uses (a setting; by default the host is taken as is).
  static void setResolver(Resolver resolver);

  bool enableIPLookUp() const { return enableIPLookUp_; }
  int retryIndex() const { return retryIndex_; }
  const std::vector<IMURL>& urlList() const { return urlList_; }

 private:
  IMURL imsURL_;
  std::vector<IMURL> urlList_;
  bool enableIPLookUp_ = false;
  int retryIndex_ = 0;
  std::optional<IMURL> availableURL_;
};
