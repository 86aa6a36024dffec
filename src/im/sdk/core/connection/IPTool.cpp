#include "im/sdk/core/connection/IPTool.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <memory>

#include "im/sdk/core/util/IMCoreLog.h"
#include "platform/net/NetworkPolicy.h"

std::optional<std::string> IPTool::lookupHost(const std::string& host, std::uint16_t port) {
  if (!plat::NetworkPolicy::mayConnectTo(host)) {
    IM_CORE_LOG_ERROR("look-up of {} refused: only loopback hosts are reached", host);
    return std::nullopt;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (rc != 0) {
    IM_CORE_LOG_ERROR("look-up of {} failed: {}", host, gai_strerror(rc));
    return std::nullopt;
  }
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, &freeaddrinfo);
  for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
    IM_CORE_LOG_INFO("{} is {}:{}", host, formatIP(ntohl(address->sin_addr.s_addr)),
                     ntohs(address->sin_port));
    return std::string(reinterpret_cast<const char*>(address), sizeof(sockaddr_in));
  }
  IM_CORE_LOG_ERROR("no IPv4 address for {}", host);
  return std::nullopt;
}

std::string IPTool::formatIP(std::uint32_t address) {
  return std::to_string((address >> 24) & 0xFF) + "." + std::to_string((address >> 16) & 0xFF) + "." +
         std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}
