/*
 * Resolves a host on one server and stores the entity in the shared cache before returning its
 * addresses; the single-address form goes through the list form, so it fills the cache too.
 */
#include "net/dns/ZXUNSLookup.h"

#include "net/dns/ZXUDNSManager.h"
#include "net/dns/ZXUDNSOptimizer.h"
#include "net/dns/ZXUResolveUtil.h"

std::string ZXUNSLookup::server() const {
  if (!dnsServerAddress_.empty()) return dnsServerAddress_;
  const auto servers = ZXUDNSOptimizer::dnsServerAddresses();
  // Even an empty setting yields a server.
  return servers.empty() ? std::string(kZXUDNSServerAddress114) : servers.front();
}

std::string ZXUNSLookup::getIPAddressWithDomain(const std::string& host, Deadline deadline) const {
  const auto addresses = getIPsAddressWithDomain(host, deadline);
  // back() needs a non-empty list, which the list form ensures by returning nothing instead.
  return addresses ? addresses->back() : std::string();
}

std::optional<std::vector<std::string>> ZXUNSLookup::getIPsAddressWithDomain(const std::string& host,
                                                                             Deadline deadline) const {
  auto entity = ZXUResolveUtil::resolveHost(host, server(), deadline);
  if (!entity || entity->addresses().empty()) return std::nullopt;
  ZXUDNSManager::sharedInstance().setIpAddress(*entity, host);
  return entity->addresses();
}
